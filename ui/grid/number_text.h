// The numbers in the grid's cells. Their decimal sign is the full stop, whatever the host's locale.
#pragma once

#include "ui/grid/grid_records.h"

#include <optional>

// The number that the text starts with, or 0.
double ReadDecimal(std::wstring_view text);

// Whether the text is a number of that style, or on its way to become one.
bool IsNumberInProgress(std::wstring_view text, GridStyle style);

struct NegatedNumber
{
    CStrBufW text;
    bool wasNegative;
};

// Keeps the comparison signs. A decimal number gets six decimals. None when it is too large or memory is out.
std::optional<NegatedNumber> NegateNumber(std::wstring_view text, GridStyle style);
