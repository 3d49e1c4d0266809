#include "imaging/formats/tiff/compression/predictor.h"

namespace
{

constexpr uint32_t kMaxSamples = 6;

template <typename Sample, bool BigEndian, size_t Samples>
void Accumulate(MutableByteSpan row)
{
    Sample sums[Samples] = {};
    uint8_t* next = row.data();
    const auto add = [&next](Sample& sum) {
        sum = static_cast<Sample>(sum + (BigEndian ? LoadBe<Sample>(next) : LoadLe<Sample>(next)));
        StoreLe<Sample>(next, BigEndian ? ByteSwap(sum) : sum);
        next += sizeof(Sample);
    };
    for (size_t pixels = row.size() / sizeof(sums); pixels != 0; --pixels)
    {
#pragma GCC unroll kMaxSamples
        for (Sample& sum : sums)
            add(sum);
    }
}

template <typename Sample, bool BigEndian>
TiffStep SelectStep(uint32_t samples)
{
    static constexpr TiffStep kSteps[kMaxSamples] = {
        Accumulate<Sample, BigEndian, 1>, Accumulate<Sample, BigEndian, 2>, Accumulate<Sample, BigEndian, 3>,
        Accumulate<Sample, BigEndian, 4>, Accumulate<Sample, BigEndian, 5>, Accumulate<Sample, BigEndian, 6>,
    };
    return samples >= 1 && samples <= kMaxSamples ? kSteps[samples - 1] : nullptr;
}

} // namespace

ResultCode TiffPredictor_Setup(const TiffDirectory& directory, TiffStep& step)
{
    step = nullptr;
    const TiffImageInfo& info = directory.info;
    const TiffPredictor predictor{directory.Scalar(TiffTag::Predictor).value_or(0)};
    if (info.bitsPerSample < 8)
        return kOk;
    if (predictor != TiffPredictor::Horizontal)
        return predictor == TiffPredictor::FloatingPoint ? kTiffUnsupportedCompression : kOk;

    const uint32_t samples = info.planar ? 1 : info.samplesPerPixel;
    if (info.bitsPerSample == 8)
        step = SelectStep<uint8_t, false>(samples);
    else if (info.bitsPerSample == 16)
        step =
            directory.file.IsBigEndian() ? SelectStep<uint16_t, true>(samples) : SelectStep<uint16_t, false>(samples);
    return step ? kOk : kTiffUnsupportedCompression;
}

void TiffPredictor_Difference(MutableByteSpan row, uint32_t samplesPerPixel)
{
    for (size_t i = row.size(); i-- > samplesPerPixel;)
        row[i] = static_cast<uint8_t>(row[i] - row[i - samplesPerPixel]);
}
