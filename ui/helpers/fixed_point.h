// Stored integers as the decimal numbers that the user reads and types.
#pragma once

#include "driver/devmode/layout.h"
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

// A stored number that names no unit counts as points.
constexpr FixedPointScale GetMeasureUnitFactors(MeasureUnit unit)
{
    return unit == MeasureUnit::Inches ? kInchScale : unit == MeasureUnit::Millimetres ? kMillimetreScale : kPointScale;
}

// Rounds halves away from zero and drops trailing zeros but one. Without decimals it truncates.
CStrBufW FormatFixedPoint(int32_t value, FixedPointScale scale);

// Reads the number at the start of the text, with "." and up to four decimals whatever the locale; none when there is
// no number. One that is too large gives the largest value of its sign.
std::optional<int32_t> ParseFixedPoint(std::wstring_view text, FixedPointScale scale);
