#include "imaging/formats/tiff/pixels/ycbcr.h"

#include <cmath>

namespace
{

constexpr int32_t kFractionBits = 16;
constexpr int32_t kHalf = 1 << (kFractionBits - 1);
constexpr int32_t kNoChroma = 128;

// Real factors are below 2. Up to this one, the sum of two table entries fits 32 bits.
constexpr double kMaxFactor = 64;

int32_t ToFixed(double factor)
{
    return static_cast<int32_t>(factor * (1 << kFractionBits) + 0.5);
}

uint8_t Clamped(int32_t level)
{
    return static_cast<uint8_t>(std::clamp(level, 0, UINT8_MAX));
}

} // namespace

YCbCrSubsampling TiffSubsamplingOf(const TiffDirectory& directory)
{
    uint16_t factors[2] = {};
    directory.Read(TiffTag::YCbCrSubsampling, TiffTagEntry_ReadU16, factors);
    const bool valid = std::ranges::all_of(factors, [](uint16_t f) { return f == 1 || f == 2 || f == 4; });
    return valid ? YCbCrSubsampling{factors[0], factors[1]} : YCbCrSubsampling{};
}

ResultCode YCbCrTables::Setup(const TiffDirectory& directory)
{
    const YCbCrSubsampling subsampling = TiffSubsamplingOf(directory);
    blockWidth = subsampling.horizontal;

    std::array<double, 3> luma;
    if (directory.Read(TiffTag::YCbCrCoefficients, TiffTagEntry_ReadDoubles, luma) != luma.size())
        luma = {0.299, 0.587, 0.114};
    const auto [red, green, blue] = luma;
    const double crRed = 2 - 2 * red;
    const double cbBlue = 2 - 2 * blue;
    const double crGreen = red * crRed / green;
    const double cbGreen = blue * cbBlue / green;
    const auto isSane = [](double factor) { return std::abs(factor) < kMaxFactor; };
    if (subsampling.vertical != 1 || !std::ranges::all_of(std::array{crRed, cbBlue, crGreen, cbGreen}, isSane))
        return kTiffUnsupportedColourSpace;

    for (uint32_t i = 0; i < crToRed.size(); ++i)
    {
        const int32_t chroma = static_cast<int32_t>(i) - kNoChroma;
        crToRed[i] = (ToFixed(crRed) * chroma + kHalf) >> kFractionBits;
        cbToBlue[i] = (ToFixed(cbBlue) * chroma + kHalf) >> kFractionBits;
        crToGreen[i] = -ToFixed(crGreen) * chroma;
        cbToGreen[i] = -ToFixed(cbGreen) * chroma + kHalf;
    }
    return kOk;
}

void TiffConvert_YCbCr(const TiffRow& row, const TiffRowLayout& layout)
{
    const YCbCrTables& tables = *layout.ycbcr;
    uint8_t* target = row.target;
    const uint8_t* block = row.source;
    for (uint32_t x = 0; x < row.count; x += tables.blockWidth, block += layout.sourceStep)
    {
        const uint8_t cb = block[tables.blockWidth];
        const uint8_t cr = block[tables.blockWidth + 1];
        const int32_t blue = tables.cbToBlue[cb];
        const int32_t green = (tables.cbToGreen[cb] + tables.crToGreen[cr]) >> kFractionBits;
        const int32_t red = tables.crToRed[cr];
        for (const uint8_t luma : ByteSpan(block, std::min(tables.blockWidth, row.count - x)))
        {
            TiffStoreBgr(target, {Clamped(luma + blue), Clamped(luma + green), Clamped(luma + red)});
            target += layout.targetStep;
        }
    }
}
