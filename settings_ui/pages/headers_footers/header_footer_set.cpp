#include "settings_ui/pages/headers_footers/header_footer_set.h"

#include "driver/settings/record_fields.h"
#include "ui/helpers/translation.h"

#include <algorithm>

namespace
{

constexpr const wchar_t* kSectionKeys[kSectionCount] = {L"Left", L"Center", L"Right"};
constexpr uint32_t kLargestShownFontSize = 16380;

struct PresetSection
{
    const wchar_t* text = L"";
    bool hasWords = false; // a text of macros alone is never translated
    bool bold = false;
};

constexpr PresetSection kPageNumber = {.text = L"Page %[Page]", .hasWords = true};
constexpr PresetSection kPresets[std::tuple_size_v<HeaderFooterPresets>][kSectionCount] = {
    {{}, {}, {}},
    {{}, kPageNumber, {}},
    {{}, {.text = L"Page %[Page] of %[Pages]", .hasWords = true}, {}},
    {{}, {L"%[DocName]"}, {}},
    {{.text = L"Confidential", .hasWords = true, .bold = true}, {L"%[Date]"}, kPageNumber},
    {{}, kPageNumber, {L"%[DocPath]\\%[DocName]"}},
    {{L"%[User]"}, kPageNumber, {L"%[Date]"}},
    {{}, {.text = L"Prepared by %[User] %[Date]", .hasWords = true}, kPageNumber},
};

template <typename Item, typename Transfer>
void TransferFields(Item& item, Transfer&& transfer)
{
    transfer(L"Font", item.font);
    transfer(L"FontSize", item.fontSize);
    transfer(L"FontBold", item.fontBold);
    transfer(L"FontItalic", item.fontItalic);
    transfer(L"Color", item.color);
    transfer(L"Value", item.value);
}

} // namespace

bool HeaderFooterItem::operator==(const HeaderFooterItem& other) const
{
    return value.View() == other.value.View() && font.View() == other.font.View() && fontSize == other.fontSize &&
           fontBold == other.fontBold && fontItalic == other.fontItalic && color == other.color;
}

int HeaderFooterItem::ShownFontSize() const
{
    return static_cast<int>(std::min(fontSize, kLargestShownFontSize));
}

LOGFONTW HeaderFooterItem::DescribeFont(int height) const
{
    LOGFONTW description = {.lfHeight = height,
                            .lfWeight = fontBold ? FW_BOLD : FW_NORMAL,
                            .lfItalic = fontItalic,
                            .lfCharSet = DEFAULT_CHARSET};
    StrCopyNW(description.lfFaceName, font.Text());
    return description;
}

HeaderFooterSet LoadHeaderFooterSet(ParamRef node)
{
    HeaderFooterSet set;
    for (int section = 0; section < kSectionCount; ++section)
    {
        FieldReader reader{node.Find(kSectionKeys[section])};
        TransferFields(set[section], reader);
        if (!reader.complete)
            node.Node()->MarkTreeIncomplete(); // or the texts that were lost would be saved over the stored ones
    }
    return set;
}

void SaveHeaderFooterSet(const HeaderFooterSet& set, ParamRef node)
{
    for (int section = 0; section < kSectionCount; ++section)
        TransferFields(set[section], FieldWriter{node.Find(kSectionKeys[section])});
}

HeaderFooterSet WithMacrosExpanded(HeaderFooterSet set, const MacroValues& macroContext)
{
    for (HeaderFooterItem& item : set)
        item.value = ExpandTextMacros(item.value.Text(), macroContext);
    return set;
}

CStrBufW DescribeHeaderFooterSet(const HeaderFooterSet& set, const MacroValues& macroContext,
                                 const CUiLanguage* language)
{
    const HeaderFooterSet expanded = WithMacrosExpanded(set, macroContext);
    const auto& [left, centre, right] = expanded;
    if (left.value.IsEmpty() && centre.value.IsEmpty())
        return right.value.IsEmpty() ? Translate(language, L"(none)") : StrBufConcatW(L";; ", right.value);

    CStrBufW text;
    for (const HeaderFooterItem& item : expanded)
    {
        if (!text.IsEmpty() && !item.value.IsEmpty())
            text.Append(L"; ");
        text.Append(item.value);
    }
    return text;
}

HeaderFooterPresets DefaultHeaderFooterPresets(const CUiLanguage* language)
{
    HeaderFooterPresets presets;
    for (size_t index = 0; index < presets.size(); ++index)
    {
        std::ranges::transform(kPresets[index], presets[index].begin(), [=](const PresetSection& section) {
            return HeaderFooterItem{.font = kDefaultSectionFont,
                                    .fontBold = section.bold,
                                    .fontSize = kDefaultSectionFontSize,
                                    .value = section.hasWords ? Translate(language, section.text) : section.text};
        });
    }
    return presets;
}
