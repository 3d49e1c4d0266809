#include "settings_ui/pages/fonts/embedding_list.h"

#include "ui/helpers/texts.h"

namespace
{

constexpr wchar_t kSeparator = L';';

bool TakeFont(std::wstring_view name, FontList& available, FontList& list)
{
    FontListEntry unknown = {.kind = FontKind::NotInstalled};
    name.copy(unknown.name, FontListEntry::kNameSize - 1);
    const int32_t index = PtrArrayFindTextW(available, unknown.name);
    if (index == FontList::kNotFound)
        return list.Append(unknown);
    if (!list.Append(available[index]))
        return false;
    available.RemoveAt(index);
    return true;
}

} // namespace

bool TakeNamedFonts(std::wstring_view names, FontList& available, FontList& list)
{
    for (const auto piece : std::views::split(names, kSeparator))
    {
        const std::wstring_view name = Trimmed({piece.begin(), piece.end()});
        if (!name.empty() && !TakeFont(name, available, list))
            return false;
    }
    SortTextPtrArrayW(list);
    return true;
}

bool MoveFonts(std::span<const int> indexes, FontList& source, FontList& target)
{
    uint32_t slot = target.Count();
    if (!target.Resize(slot + indexes.size()))
        return false;
    for (const int index : std::views::reverse(indexes))
    {
        target[slot++] = source[index];
        source.RemoveAt(index);
    }
    SortTextPtrArrayW(target);
    return true;
}

std::optional<CStrBufW> JoinFontNames(const FontList& list)
{
    CStrBufW names;
    for (const FontListEntry& font : list)
    {
        if (Failed(names.Append(font.name)) || Failed(names.AppendChar(kSeparator)))
            return std::nullopt;
    }
    return names;
}
