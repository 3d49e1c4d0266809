// Stored integers as the decimal numbers that the user reads and types.
#pragma once

#include "foundation/text/str_buf.h"

#include <optional>

// The number shown is value * mul / div. Neither may be 0.
struct FixedPointScale
{
    int32_t mul = 1;
    int32_t div = 1;
    uint32_t decimals = 0;
};

// The scales of lengths, which are stored in tenths of a millimetre.
inline constexpr FixedPointScale kInchScale = {1, 254, 3};
inline constexpr FixedPointScale kMillimetreScale = {1, 10, 1};
inline constexpr FixedPointScale kPointScale = {72, 254, 1};

// `unit` is as the settings store it: 0 for inches, 1 for millimetres, anything else for points.
constexpr FixedPointScale GetMeasureUnitFactors(int32_t unit)
{
    return unit == 0 ? kInchScale : unit == 1 ? kMillimetreScale : kPointScale;
}

// Rounds halves away from zero and drops trailing zeros but one. Without decimals it truncates.
CStrBufW FormatFixedPoint(int32_t value, FixedPointScale scale);

// Reads the number at the start of the text, with "." and up to four decimals whatever the locale; none when there is
// no number. One that is too large gives the largest value of its sign.
std::optional<int32_t> ParseFixedPoint(std::wstring_view text, FixedPointScale scale);
