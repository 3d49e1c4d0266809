/*
 * Loads and saves the watermarks of a profile, whose records and whose use are stored under
 * separate keys. Loading builds all records first and then matches the text of names against them
 * to set InUse; saving writes that text from the flags and rebuilds the items.
 */
#include "settings_ui/pages/watermarks/watermark_list.h"

#include "foundation/text/ascii.h"
#include "ui/helpers/texts.h"

namespace
{

constexpr wchar_t kItemsKey[] = L"WatermarksItems";
constexpr wchar_t kUseTextKey[] = L"Watermarks.Watermarks";

// Each mention of a name puts one more record of that name into use.
void ApplyUseText(const WatermarkList& list, std::wstring_view useText)
{
    // Cleared first, because the search below takes a set flag to mean that an earlier mention has
    // claimed the record.
    for (WatermarkRecord* record : list)
        SetWatermarkFlag(*record, WatermarkFlags::InUse, false);
    for (const auto piece : std::views::split(useText, kWatermarkNameEnd))
    {
        const std::wstring_view name = Trimmed({piece.begin(), piece.end()});
        // With two records named "Draft", the text "draft; Draft;" marks both: the second mention
        // passes over the record already in use. A third mention would find none and have no
        // effect.
        const auto named = std::ranges::find_if(list, [=](const WatermarkRecord* record) {
            return !HasFlag(record->flags, WatermarkFlags::InUse) && EqualsIgnoringCase(record->name, name);
        });
        if (!name.empty() && named != list.end())
            SetWatermarkFlag(**named, WatermarkFlags::InUse, true);
    }
}

void SaveUseText(const WatermarkList& list, ParamRef profile)
{
    CStrBufW text;
    for (const WatermarkRecord* record : list)
    {
        if (!HasFlag(record->flags, WatermarkFlags::InUse))
            continue;
        // Leaves before SetString, so a text cut short does not replace the stored one.
        if (Failed(text.Append(record->name)) || Failed(text.AppendChar(kWatermarkNameEnd)))
            return profile.Node()->MarkTreeIncomplete();
    }
    profile.SetString(kUseTextKey, text);
}

} // namespace

void LoadWatermarks(WatermarkList& list, ParamRef profile, std::span<const wchar_t* const> placementNames)
{
    list.Clear();
    for (const ParamRef item : profile.Find(kItemsKey).Items())
    {
        WatermarkRecord* const record = list.Append(MakeOwned<WatermarkRecord>());
        if (!record)
            return item.Node()->MarkTreeIncomplete();
        record->LoadFromNode(item, placementNames);
    }
    // Needs the complete list, as a name may belong to any record.
    ApplyUseText(list, profile.GetString(kUseTextKey));
}

void SaveWatermarks(const WatermarkList& list, ParamRef profile)
{
    SaveUseText(list, profile);
    const ParamRef items = profile.Find(kItemsKey);
    // The items are written from scratch, so removed records vanish and the new order is kept.
    items.ClearItems();
    for (const WatermarkRecord* record : list)
        record->SaveToNode(items.AddItem());
}
