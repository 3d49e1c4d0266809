// Collects the letters that the user types to find a row.
#pragma once

#include "foundation/text/str_buf.h"

class TypeAhead
{
public:
    enum class Search
    {
        FromTop,
        FromNextRow,
        UnlessCurrentMatches,
    };

    // Answers where to look. Repeating a letter steps through the rows that match.
    Search Type(wchar_t letter, uint32_t timeMs);

    // Whether the text starts with the letters, in either case.
    bool Matches(std::wstring_view text) const;

private:
    CStrBufW m_letters;
    uint32_t m_lastTimeMs = 0;
};
