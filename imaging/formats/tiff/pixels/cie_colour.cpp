/*
 * Converts rows of L*a*b*, LogL and LogLuv pixels to eight-bit levels. Each colour converter gives
 * TiffConvertColours a function that decodes one pixel, and FromLab or FromLuv takes the result
 * through XYZ to FromXyz, which applies a matrix and scales to bytes. LogL carries no colour, so
 * it skips that path and writes one byte per pixel.
 */
#include "imaging/formats/tiff/pixels/cie_colour.h"

#include "imaging/formats/tiff/pixels/uv_grid.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kGamma = 2.2;
constexpr std::array<double, 9> kXyzToLogLuvRgb = {2.690, -1.276, -0.414, -1.022, 1.978, 0.044, 0.061, -0.224, 1.163};

// The matrix rows yield red, green and blue, but RgbQuad starts with blue, so they are used in
// reverse. Nothing is clamped here: a colour outside the target range reaches TiffLevel as it is.
RgbQuad FromXyz(const std::array<double, 9>& matrix, double x, double y, double z)
{
    const auto channel = [&](size_t row) {
        const double* weights = &matrix[row * 3];
        return TiffLevel((weights[0] * x + weights[1] * y + weights[2] * z) * UINT8_MAX + 0.5);
    };
    return {channel(2), channel(1), channel(0)};
}

// CIE 1976, for the D65 white point.
RgbQuad FromLab(uint8_t storedLightness, int32_t a, int32_t b)
{
    constexpr double kWhiteX = 0.950456;
    constexpr double kWhiteZ = 1.088754;
    constexpr double kDarkLimit = 0.008856; // below it, the cube root gives way to a line
    constexpr double kDarkLimitRoot = 0.206893;
    constexpr double kDarkSlope = 7.787;
    constexpr double kDarkOffset = 16.0 / 116;
    constexpr double kDarkLightness = 903.3;
    const auto expand = [](double f) { return f > kDarkLimitRoot ? f * f * f : (f - kDarkOffset) / kDarkSlope; };

    const double lightness = storedLightness * 100.0 / UINT8_MAX;
    // The limit lies at a lightness of about 8: a stored 20 is 7.84 and dark, a stored 21 is 8.24
    // and not.
    const bool dark = lightness / kDarkLightness <= kDarkLimit;
    // Both branches are undone by expand. A stored 255 is lightness 100, fy is 116 / 116 = 1, and
    // with a and b at zero the result is the white point itself.
    const double fy = dark ? kDarkSlope * lightness / kDarkLightness + kDarkOffset : (lightness + 16) / 116;
    return FromXyz(kXyzToLinearSrgb, kWhiteX * expand(fy + a / 500.0), expand(fy), kWhiteZ * expand(fy - b / 200.0));
}

// The half puts the value in the middle of its step. A stored 16384 gives about 0.002, a luminance
// of nearly 1.
double Log2Luminance16(int32_t stored)
{
    return (stored + 0.5) / 256 - 64;
}

RgbQuad FromLuv(double log2Luminance, Chromaticity chroma)
{
    // Turns u' and v' into the x and y of CIE 1931, which share one denominator.
    const double scale = 6 * chroma.u - 16 * chroma.v + 12;
    const double x = 9 * chroma.u / scale;
    const double y = 4 * chroma.v / scale;
    const double luminance = std::exp2(log2Luminance);
    // Scales a share so that y itself yields the luminance. Negative values are cut to 0 because
    // pow with a fractional exponent would return NaN for them.
    const auto encode = [&](double share) { return std::pow(std::max(share / y * luminance, 0.0), 1 / kGamma); };
    return FromXyz(kXyzToLogLuvRgb, encode(x), encode(y), encode(1 - x - y));
}

} // namespace

void TiffConvert_CieLab(const TiffRow& row, const TiffRowLayout& layout)
{
    // The cast makes the upper half of the byte range negative: 200 is -56 here, but 72 in
    // TiffConvert_IccLab.
    TiffConvertColours(row, layout, [](const uint8_t* pixel) {
        return FromLab(pixel[0], static_cast<int8_t>(pixel[1]), static_cast<int8_t>(pixel[2]));
    });
}

void TiffConvert_IccLab(const TiffRow& row, const TiffRowLayout& layout)
{
    constexpr int32_t kNeutral = 128;
    TiffConvertColours(
        row, layout, [](const uint8_t* pixel) { return FromLab(pixel[0], pixel[1] - kNeutral, pixel[2] - kNeutral); });
}

void TiffConvert_LogL(const TiffRow& row, const TiffRowLayout&)
{
    for (uint32_t x = 0; x < row.count; ++x)
    {
        // The top bit is a sign, and zero or less becomes black. A stored 15821 has a logarithm of
        // about -2.2, which the gamma halves to a level near 128.
        const int16_t stored = LoadLe<int16_t>(row.source + x * sizeof(int16_t));
        row.target[x] = stored <= 0 ? 0 : TiffLevel(std::exp2(Log2Luminance16(stored) / kGamma) * 256);
    }
}

// Ten bits of luminance, and fourteen that number a cell of the grid.
void TiffConvert_LogLuv24(const TiffRow& row, const TiffRowLayout& layout)
{
    TiffConvertColours(row, layout, [](const uint8_t* pixel) {
        // The two big-endian loads overlap in the middle byte: the upper 10 bits come from the
        // first pair, the lower 14 from the second. A stored 768 gives a luminance of about 1.
        const uint32_t stored = LoadBe<uint16_t>(pixel) >> 6;
        const uint32_t cell = LoadBe<uint16_t>(pixel + 1) & 0x3FFF;
        return stored == 0 ? kBlackEntry : FromLuv((stored + 0.5) / 64 - 12, ChromaticityOfCell(cell));
    });
}

void TiffConvert_LogLuv32(const TiffRow& row, const TiffRowLayout& layout)
{
    constexpr double kUvScale = 410;
    TiffConvertColours(row, layout, [](const uint8_t* pixel) {
        // The pixel is a little-endian 32-bit value, with the luminance in its upper half, then u,
        // and v in the lowest byte.
        const int16_t stored = LoadLe<int16_t>(pixel + 2);
        const Chromaticity chroma{(pixel[1] + 0.5) / kUvScale, (pixel[0] + 0.5) / kUvScale};
        return stored <= 0 ? kBlackEntry : FromLuv(Log2Luminance16(stored), chroma);
    });
}
