// Trimming texts, and searching and sorting arrays of them. An entry is a text pointer, or a record that converts to
// one.
#pragma once

#include "foundation/text/str_buf.h"

#include <algorithm>
#include <ranges>

// Without the blanks, tabs and line ends at both ends.
std::wstring_view Trimmed(std::wstring_view text);

// Takes the character off the text if that starts with it.
bool TakeChar(std::wstring_view& text, wchar_t character);

// The length when every byte from `start` on is in the set; `start` when there is nothing to search.
int32_t StrBufFindFirstNotOfA(const CStrBufA& buffer, const char* set, int32_t start = 0);

// In the user's collation, minding case. Null comes before every text.
int CompareTexts(const wchar_t* first, const wchar_t* second);

// The index of the last equal entry, or -1.
int32_t PtrArrayFindTextW(const std::ranges::random_access_range auto& entries, const wchar_t* text)
{
    auto index = static_cast<int32_t>(std::ranges::size(entries)) - 1;
    while (index >= 0 && CompareTexts(entries[index], text) != 0)
        --index;
    return index;
}

// A heap sort, which stays inside the array even where the system's collation is not transitive.
void SortTextPtrArrayW(std::ranges::random_access_range auto&& entries)
{
    const auto precedes = [](const wchar_t* first, const wchar_t* second) { return CompareTexts(first, second) < 0; };
    std::ranges::make_heap(entries, precedes);
    std::ranges::sort_heap(entries, precedes);
}
