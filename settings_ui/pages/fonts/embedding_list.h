// The lists of fonts that are always or never embedded. A key holds one as "Arial;Courier;".
#pragma once

#include "foundation/text/str_buf.h"
#include "ui/helpers/font_list.h"

#include <optional>

// The key's default, and the never-embed list that it stands for.
inline constexpr std::wstring_view kStandardListMark = L";";
inline constexpr std::wstring_view kStandardNeverEmbedded =
    L"Arial;Times New Roman;Courier;Helvetica;Symbol;ZapfDingbats;Courier New;Times;";

// Moves the named fonts from `available` into `list` and sorts that. A name that is not available is kept as
// FontKind::NotInstalled, cut to the size of an entry. False when memory ran out before the last name.
[[nodiscard]] bool TakeNamedFonts(std::wstring_view names, FontList& available, FontList& list);

// The indexes ascend. False, with nothing moved, when memory runs out.
[[nodiscard]] bool MoveFonts(std::span<const int> indexes, FontList& source, FontList& target);

// None when memory runs out.
std::optional<CStrBufW> JoinFontNames(const FontList& list);
