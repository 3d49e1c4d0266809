#include "imaging/formats/tiff/pixels/ycbcr.h"

#include <cmath>

namespace
{

constexpr int32_t kFractionBits = 16;
constexpr int32_t kHalf = 1 << (kFractionBits - 1);
constexpr int32_t kNoChroma = 128;
constexpr YCbCrRange kFullLuma{0, UINT8_MAX};
constexpr YCbCrRange kFullChroma{kNoChroma, UINT8_MAX};
constexpr YCbCrRanges kFullRanges{kFullLuma, kFullChroma, kFullChroma};

// Real factors are below 2. Up to this one, and chroma within its bound, the sum of two table entries fits 32 bits.
constexpr double kMaxFactor = 64;
constexpr double kChromaBound = UINT8_MAX;

int32_t ToFixed(double factor)
{
    return static_cast<int32_t>(factor * (1 << kFractionBits) + 0.5);
}

uint8_t Clamped(int32_t level)
{
    return static_cast<uint8_t>(std::clamp(level, 0, UINT8_MAX));
}

// What `code` means in the range `from`, as a level of the range `to`. Codes in the head and foot room lie beyond
// that range, and only the sum of luma and chroma is clipped. `bound` limits the distance from the range's zero.
int32_t Rescaled(uint32_t code, YCbCrRange from, YCbCrRange to, double bound)
{
    const double level = (code - from.zero) * (to.full - to.zero) / (from.full - from.zero);
    return static_cast<int32_t>(std::floor(to.zero + std::clamp(level, -bound, bound) + 0.5));
}

} // namespace

YCbCrSubsampling TiffSubsamplingOf(const TiffDirectory& directory)
{
    uint16_t factors[2] = {};
    directory.Read(TiffTag::YCbCrSubsampling, TiffTagEntry_ReadU16, factors);
    const bool valid = std::ranges::all_of(factors, [](uint16_t f) { return f == 1 || f == 2 || f == 4; });
    return valid ? YCbCrSubsampling{factors[0], factors[1]} : YCbCrSubsampling{};
}

std::optional<YCbCrRanges> TiffOldJpegRangesOf(const TiffDirectory& directory)
{
    if (directory.info.compression != TiffCompression::OldJpeg || directory.info.photometric != TiffPhotometric::YCbCr)
        return std::nullopt;

    // The standard asks for fractions, but files of this age have integers too.
    std::array<double, 6> codes{};
    if (std::array<uint32_t, codes.size()> integers{};
        directory.Read(TiffTag::ReferenceBlackWhite, TiffTagEntry_ReadU32, integers) != 0)
        std::ranges::copy(integers, codes.begin());
    else
        directory.Read(TiffTag::ReferenceBlackWhite, TiffTagEntry_ReadDoubles, codes);

    // Chroma needs codes on both sides of its zero.
    const YCbCrRanges ranges{{{codes[0], codes[1]}, {codes[2], codes[3]}, {codes[4], codes[5]}}};
    const auto rises = [](YCbCrRange range) { return range.zero < range.full && range.full <= UINT8_MAX; };
    const bool sound = std::ranges::all_of(ranges, rises) && ranges[1].zero > 0 && ranges[2].zero > 0;
    return sound && ranges != kFullRanges ? std::optional(ranges) : std::nullopt;
}

ResultCode YCbCrTables::Setup(const TiffDirectory& directory)
{
    // The JPEG codec delivers chroma for every pixel.
    const bool upsampled = directory.info.compression == TiffCompression::OldJpeg;
    const YCbCrSubsampling subsampling = upsampled ? YCbCrSubsampling{1, 1} : TiffSubsamplingOf(directory);
    blockWidth = subsampling.horizontal;

    std::array<double, 3> weights;
    if (directory.Read(TiffTag::YCbCrCoefficients, TiffTagEntry_ReadDoubles, weights) != weights.size())
        weights = {0.299, 0.587, 0.114};
    const auto [red, green, blue] = weights;
    const double crRed = 2 - 2 * red;
    const double cbBlue = 2 - 2 * blue;
    const double crGreen = red * crRed / green;
    const double cbGreen = blue * cbBlue / green;
    const auto isSane = [](double factor) { return std::abs(factor) < kMaxFactor; };
    if (subsampling.vertical != 1 || !std::ranges::all_of(std::array{crRed, cbBlue, crGreen, cbGreen}, isSane))
        return kTiffUnsupportedColourSpace;

    const auto [lumaRange, cbRange, crRange] = TiffOldJpegRangesOf(directory).value_or(kFullRanges);
    for (uint32_t i = 0; i < luma.size(); ++i)
    {
        const int32_t cb = Rescaled(i, cbRange, kFullChroma, kChromaBound) - kNoChroma;
        const int32_t cr = Rescaled(i, crRange, kFullChroma, kChromaBound) - kNoChroma;
        luma[i] = Rescaled(i, lumaRange, kFullLuma, 2 * UINT8_MAX);
        crToRed[i] = (ToFixed(crRed) * cr + kHalf) >> kFractionBits;
        cbToBlue[i] = (ToFixed(cbBlue) * cb + kHalf) >> kFractionBits;
        crToGreen[i] = -ToFixed(crGreen) * cr;
        cbToGreen[i] = -ToFixed(cbGreen) * cb + kHalf;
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
        for (const uint8_t code : ByteSpan(block, std::min(tables.blockWidth, row.count - x)))
        {
            const int32_t luma = tables.luma[code];
            TiffStoreBgr(target, {Clamped(luma + blue), Clamped(luma + green), Clamped(luma + red)});
            target += layout.targetStep;
        }
    }
}
