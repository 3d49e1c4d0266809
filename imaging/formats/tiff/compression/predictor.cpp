#include "imaging/formats/tiff/compression/predictor.h"

#include "imaging/pixels/channels.h"

ResultCode TiffPredictor_Setup(const TiffDirectory& directory, TiffStep& step)
{
    step = nullptr;
    const TiffImageInfo& info = directory.info;
    const TiffPredictor predictor{directory.Scalar(TiffTag::Predictor).value_or(0)};
    if (info.bitsPerSample < 8)
        return kOk;
    if (predictor != TiffPredictor::Horizontal)
        return predictor == TiffPredictor::FloatingPoint ? kTiffUnsupportedCompression : kOk;

    step = HorizontalPredictor_UndoStep({
        .bitsPerSample = info.bitsPerSample,
        .samplesPerPixel = info.planar ? 1 : info.samplesPerPixel,
        .byteOrder = directory.file.IsBigEndian() ? std::endian::big : std::endian::little,
    });
    return step ? kOk : kTiffUnsupportedCompression;
}

namespace
{

// Blue goes first in the page, and alpha stays last.
template <size_t kSamples>
void Swap(MutableByteSpan row)
{
    ReorderChannels(row.data(), static_cast<uint32_t>(row.size() / kSamples), kSamples, PageOpCode::SwapBlueRed);
}

// The sums are stored swapped. A pixel that the row cuts off is summed as it is.
template <size_t kSamples>
void UndoAndSwap(MutableByteSpan row)
{
    uint8_t sums[kSamples] = {};
    uint8_t* pixel = row.data();
    for (size_t pixels = row.size() / kSamples; pixels != 0; --pixels, pixel += kSamples)
    {
#pragma GCC unroll 4
        for (size_t i = 0; i < kSamples; ++i)
            sums[i] = static_cast<uint8_t>(sums[i] + pixel[i]);
        pixel[0] = sums[2];
        pixel[1] = sums[1];
        pixel[2] = sums[0];
        if constexpr (kSamples == 4)
            pixel[3] = sums[3];
    }
    for (size_t i = 0; i < row.size() % kSamples; ++i)
        pixel[i] = sums[i] = static_cast<uint8_t>(sums[i] + pixel[i]);
}

} // namespace

TiffStep TiffPredictor_WithSwap(const TiffImageInfo& info, TiffStep step)
{
    if (info.planar || info.bitsPerSample != 8 || (info.samplesPerPixel != 3 && info.samplesPerPixel != 4))
        return nullptr;
    const bool four = info.samplesPerPixel == 4;
    if (!step)
        return four ? Swap<4> : Swap<3>;
    return four ? UndoAndSwap<4> : UndoAndSwap<3>;
}
