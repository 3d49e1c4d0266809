/*
 * Chooses the function that undoes a TIFF predictor on decoded rows, and can join it with the swap
 * of red and blue. A null step from the setup means that rows need no undoing if the result is
 * kOk.
 */
#include "imaging/formats/tiff/compression/predictor.h"

#include "codecs/predictors/byte_sums.h"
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

} // namespace

TiffStep TiffPredictor_WithSwap(const TiffImageInfo& info, TiffStep step)
{
    // Null here means that no swapping step exists for this layout, not that none is needed.
    if (info.planar || info.bitsPerSample != 8 || (info.samplesPerPixel != 3 && info.samplesPerPixel != 4))
        return nullptr;
    const bool four = info.samplesPerPixel == 4;
    if (!step)
        return four ? Swap<4> : Swap<3>;
    // Sums and swap come as one step, which replaces `step` and must not run in addition to it.
    return ByteSums_UndoStep(info.samplesPerPixel, true);
}
