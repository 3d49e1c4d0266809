/*
 * Converts lines of samples to fixed point, stretches them to the image's columns and writes them
 * out as unsigned levels. The line's form picks the sample types at run time, and the loops are
 * then instantiated for each pairing, so that they hold no branch on the form. Full scale is 1.0
 * in the fixed-point forms, whatever the bit depth was, which lets the output stage work from the
 * requested precision alone.
 */
#include "codecs/jpeg2000/renderer/samples.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <span>

namespace jpx
{
namespace
{

template <typename Fixed>
constexpr int kFractionBits = sizeof(Fixed) == sizeof(int16_t) ? kFixed16FractionBits : kFixed32FractionBits;

template <typename Sample>
std::span<const Sample> SamplesOf(const Line& line)
{
    return {line.As<const Sample>(), static_cast<size_t>(line.width)};
}

// Calls `work` with the source's samples and the function that converts one of them.
template <typename Fixed, typename Work>
void WithConversion(const Line& source, int32_t bitDepth, Work work)
{
    // An integer of `bits` bits is read as a fraction with that many bits, so at most one of the
    // two shifts is nonzero. With 13 fraction bits, an 8-bit 100 becomes 100 << 5 = 3200, and a
    // 16-bit sample loses its low 3 bits without rounding.
    const auto shiftedFrom = [](int32_t bits) {
        const int32_t up = std::max(kFractionBits<Fixed> - bits, 0);
        const int32_t down = std::max(bits - kFractionBits<Fixed>, 0);
        return [=](int32_t sample) { return static_cast<Fixed>(sample << up >> down); };
    };
    // Floats already have 1.0 as full scale, so the bit depth plays no part. Halves round away
    // from zero, because the cast truncates.
    const auto rounded = [](float sample) {
        const double scaled = double{sample} * (1 << kFractionBits<Fixed>);
        return static_cast<Fixed>(static_cast<int32_t>(scaled + (scaled < 0 ? -0.5 : 0.5)));
    };

    switch (source.form)
    {
    case SampleForm::Fixed16:
        return work(SamplesOf<int16_t>(source), shiftedFrom(kFixed16FractionBits));
    case SampleForm::Fixed32:
        return work(SamplesOf<int32_t>(source), shiftedFrom(kFixed32FractionBits));
    case SampleForm::Float32:
        return work(SamplesOf<float>(source), rounded);
    case SampleForm::Integer16:
        return work(SamplesOf<int16_t>(source), shiftedFrom(bitDepth));
    case SampleForm::Integer32:
        return work(SamplesOf<int32_t>(source), shiftedFrom(bitDepth));
    }
}

// The same, with the target's samples as a third argument.
template <typename Work>
void WithConversion(const Line& source, int32_t bitDepth, const Line& target, Work work)
{
    const auto into = [&]<typename Fixed>(Fixed* output) {
        WithConversion<Fixed>(source, bitDepth, [&](auto samples, auto convert) { work(samples, convert, output); });
    };
    if (Is16Bit(target.form))
        into(target.As<int16_t>());
    else
        into(target.As<int32_t>());
}

template <typename Sample, typename Convert, typename Fixed>
void Expand(std::span<const Sample> samples, Convert convert, Expansion expansion, Fixed* output, int32_t width)
{
    Fixed* const end = output + width;
    Fixed value = 0;
    // `run` is how many columns the current sample still covers. A negative run carries over
    // columns cut off on the left: with factor 4 and phase -3, sample 0 is skipped, sample 1 gets
    // -3 + 4 = 1 column and the next ones get 4.
    int32_t run = expansion.phase;
    for (const Sample sample : samples)
    {
        value = convert(sample);
        // Leaving before the fill keeps the write inside the target, and `value` already holds the
        // sample that the last fill spreads to the end.
        if (run >= end - output)
            break;
        if (run > 0)
            output = std::fill_n(output, run, value);
        run = std::min(run, 0) + expansion.factor;
    }
    std::fill(output, end, value);
}

template <typename Fixed, typename Target>
void Transfer(const Fixed* samples, int32_t count, int32_t precision, Target* target, size_t gap)
{
    // Bits that the line does not have are zero, and values that the target cannot hold saturate.
    constexpr int32_t kTargetHighest = std::numeric_limits<Target>::max();
    const int32_t bits = std::min(precision, kFractionBits<Fixed>);
    const int32_t down = kFractionBits<Fixed> - bits;
    const int32_t up = precision - bits;
    // The bias is half an output step for rounding plus 0.5, which moves signed samples to the
    // unsigned range. With 13 fraction bits and 8-bit output, it is 16 + 4096 = 4112, so a sample
    // of 0 gives 4112 >> 5 = 128.
    const int32_t bias = (1 << down) / 2 + (1 << (kFractionBits<Fixed> - 1));

    // Clipping before the bias is added keeps the sum within the samples' own type.
    const int32_t highestLevel = std::min((1 << bits) - 1, kTargetHighest >> up);
    const auto lowest = static_cast<Fixed>(-bias);
    const auto highest = static_cast<Fixed>((highestLevel << down) - bias);

    // The arithmetic vectorises only apart from the scattered stores.
    constexpr int32_t kPiece = 256;
    Target levels[kPiece];
    for (; count > 0; count -= kPiece, samples += kPiece)
    {
        const int32_t length = std::min(count, kPiece);
        for (int32_t i = 0; i < length; ++i)
        {
            const Fixed clipped = std::min(std::max(samples[i], lowest), highest);
            levels[i] = static_cast<Target>(static_cast<Fixed>(clipped + bias) >> down << up);
        }
#pragma GCC unroll 8
        for (int32_t i = 0; i < length; ++i, target += gap)
            *target = levels[i];
    }
}

template <typename Target>
void Transfer(const Line& line, int32_t count, int32_t precision, Target* target, int32_t gap)
{
    // The form is asked for its width alone, so the line must already be in fixed point.
    if (Is16Bit(line.form))
        Transfer(line.As<const int16_t>(), count, precision, target, gap);
    else
        Transfer(line.As<const int32_t>(), count, precision, target, gap);
}

} // namespace

void ConvertLine(const Line& source, int32_t bitDepth, const Line& target, int32_t targetOffset)
{
    WithConversion(source, bitDepth, target, [=](auto samples, auto convert, auto* output) {
        // The target's width is not checked here: the caller leaves room for the whole source
        // after the offset.
        std::ranges::transform(samples, output + targetOffset, convert);
    });
}

void ConvertExpandLine(const Line& source, Expansion expansion, int32_t bitDepth, const Line& target,
                       int32_t columnOffset)
{
    // This counts the phase from the target's first column instead of the line's, and may make it
    // negative.
    expansion.phase -= columnOffset;
    WithConversion(source, bitDepth, target, [&](auto samples, auto convert, auto* output) {
        Expand(samples, convert, expansion, output, target.width);
    });
}

void ExpandLine32(const Line& source, Expansion expansion, const Line& target, int32_t columnOffset)
{
    expansion.phase -= columnOffset;
    Expand(SamplesOf<int32_t>(source), std::identity{}, expansion, target.As<int32_t>(), target.width);
}

void TransferTo8(const Line& line, int32_t count, int32_t precision, uint8_t* target, int32_t gap)
{
    Transfer(line, count, precision, target, gap);
}

void TransferTo16(const Line& line, int32_t count, int32_t precision, uint16_t* target, int32_t gap)
{
    Transfer(line, count, precision, target, gap);
}

} // namespace jpx
