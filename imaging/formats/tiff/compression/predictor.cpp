#include "imaging/formats/tiff/compression/predictor.h"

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
