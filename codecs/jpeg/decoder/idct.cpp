/*
 * Turns a block of coefficients into 8 rows of samples with one-dimensional passes, first down the
 * columns and then along the rows. MakeMultipliers folds the scale factors of both passes into the
 * quantisation table, so a single multiplication per coefficient dequantises and scales it. A DC
 * of 10 with a table entry of 16 comes out of both passes as 160 in every place, which ToSample
 * makes level 20 and sample 148.
 */
#include "codecs/jpeg/decoder/idct.h"

#include <algorithm>

namespace jpeg
{
namespace
{

constexpr uint32_t kFractionBits = 16;

// sqrt(2) cos(k pi / 16), and 1 for k = 0.
constexpr uint64_t kScaleFactors[kBlockSide] = {65536, 90901, 85627, 77062, 65536, 51491, 35468, 18081};

constexpr int64_t kSqrt2 = 92682;
constexpr int64_t kRotation = 121095;     // 2 cos(pi / 8)
constexpr int64_t kRotationHigh = 171254; // 2 (cos(pi / 8) + cos(3 pi / 8))
constexpr int64_t kRotationLow = 70936;   // 2 (cos(pi / 8) - cos(3 pi / 8))

// Two's complement in an unsigned type, since damaged data may make any sum wrap.
using Fixed = uint32_t;
using Line = std::array<Fixed, kBlockSide>;

// Indexed by a level from -512 to 511, modulo 1024.
constexpr auto kRangeLimit = [] {
    std::array<uint8_t, 1024> table{};
    for (int level = -512; level < 512; ++level)
        table[static_cast<size_t>(level) % table.size()] = static_cast<uint8_t>(std::clamp(level + 128, 0, 255));
    return table;
}();

Fixed Multiply(Fixed value, int64_t factor)
{
    // The value must be signed again before it is widened to 64 bits, or a negative one would be
    // multiplied as a large positive one.
    return static_cast<Fixed>(static_cast<int32_t>(value) * factor >> kFractionBits);
}

[[gnu::always_inline]] inline Line Butterfly(const Line& d)
{
    const Fixed t10 = d[0] + d[4];
    const Fixed t11 = d[0] - d[4];
    const Fixed t13 = d[2] + d[6];
    const Fixed t12 = Multiply(d[2] - d[6], kSqrt2) - t13;
    const Fixed e0 = t10 + t13;
    const Fixed e1 = t11 + t12;
    const Fixed e2 = t11 - t12;
    const Fixed e3 = t10 - t13;

    const Fixed z13 = d[5] + d[3];
    const Fixed z10 = d[5] - d[3];
    const Fixed z11 = d[1] + d[7];
    const Fixed z12 = d[1] - d[7];
    const Fixed z5 = Multiply(z10 + z12, kRotation);
    const Fixed o7 = z11 + z13;
    const Fixed o6 = z5 - Multiply(z10, kRotationHigh) - o7;
    const Fixed o5 = Multiply(z11 - z13, kSqrt2) - o6;
    const Fixed o4 = Multiply(z12, kRotationLow) - z5 + o5;

    // The even inputs give a half that is mirrored and the odd ones a half that changes its sign,
    // so each pair of sums and differences fills two opposite places. The sign of o4 is the
    // reverse of the others'.
    return {e0 + o7, e1 + o6, e2 + o5, e3 - o4, e3 + o4, e2 - o5, e1 - o6, e0 - o7};
}

// The two passes leave a factor of 8, which is divided out rounding away from zero.
uint8_t ToSample(Fixed value)
{
    const int32_t eighths = static_cast<int32_t>(value) >> kFractionBits;
    // Adds 7 to positive values only, as the shift already rounds negative ones down: 9 becomes 2,
    // and -9 becomes -2.
    const int32_t rounding = -eighths >> 31 & 7;
    return kRangeLimit[static_cast<uint32_t>((eighths + rounding) >> 3) % kRangeLimit.size()];
}

Line TransformColumn(const int16_t* values, const uint32_t* multipliers)
{
    const auto at = [=](uint32_t row) { return values[row * kBlockSide]; };
    const auto scaled = [=](uint32_t row) { return static_cast<Fixed>(at(row)) * multipliers[row * kBlockSide]; };

    const Fixed dc = scaled(0);
    // With DC alone, Butterfly would give the same eight values, so the shortcut changes no
    // result.
    if ((at(1) | at(2) | at(3) | at(4) | at(5) | at(6) | at(7)) == 0)
        return {dc, dc, dc, dc, dc, dc, dc, dc};
    return Butterfly({dc, scaled(1), scaled(2), scaled(3), scaled(4), scaled(5), scaled(6), scaled(7)});
}

} // namespace

Multipliers MakeMultipliers(const QuantTable& table)
{
    Multipliers multipliers;
    for (uint32_t i = 0; i < kBlockSize; ++i)
    {
        // The product needs 64 bits: for row 1 and column 1 it is 90901 * 90901, which leaves
        // 126083 after the shift.
        const uint64_t scale = kScaleFactors[i / kBlockSide] * kScaleFactors[i % kBlockSide] >> kFractionBits;
        multipliers[i] = static_cast<uint32_t>(scale * table[i]);
    }
    return multipliers;
}

void InverseDct(const Block& block, const Multipliers& multipliers, uint8_t* samples, size_t stride)
{
    std::array<Line, kBlockSide> rows;
    for (uint32_t x = 0; x < kBlockSide; ++x)
    {
        const Line column = TransformColumn(&block[x], &multipliers[x]);
#pragma GCC unroll 8
        for (uint32_t y = 0; y < kBlockSide; ++y)
            rows[y][x] = column[y];
    }
    for (const Line& row : rows)
    {
        const Line levels = Butterfly(row);
#pragma GCC unroll 8
        for (uint32_t x = 0; x < kBlockSide; ++x)
            samples[x] = ToSample(levels[x]);
        samples += stride;
    }
}

} // namespace jpeg
