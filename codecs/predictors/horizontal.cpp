/*
 * Turns differences between neighbouring pixels back into samples, and samples into differences,
 * in place on a row. Undoing first looks for a step made for the layout: one from
 * ByteSums_UndoStep for 8-bit samples, or else an Accumulate picked by SelectStep. Without one it
 * falls back on WithSamples, which picks the Samples accessor of the depth and hands it to a loop
 * over sample indices; applying uses such a loop for every layout. Sums and differences wrap at
 * the sample's width, so undoing restores the exact values.
 */
#include "codecs/predictors/horizontal.h"

#include "codecs/predictors/byte_sums.h"

namespace
{

constexpr uint32_t kMostBits = 16;
constexpr uint32_t kMostUnrolledSamples = 6;

template <typename Sample, std::endian Order>
Sample Load(const uint8_t* bytes)
{
    return Order == std::endian::big ? LoadBe<Sample>(bytes) : LoadLe<Sample>(bytes);
}

template <typename Sample, std::endian Order>
void Store(uint8_t* bytes, Sample value)
{
    if constexpr (Order == std::endian::big)
        StoreBe<Sample>(bytes, value);
    else
        StoreLe<Sample>(bytes, value);
}

// The samples of a row, by their index.
template <uint32_t Bits, std::endian Order>
struct Samples
{
    static constexpr uint32_t kMask = (1u << Bits) - 1;

    // The first sample of a byte sits in its highest bits: with 4 bits, index 0 has shift 4 and
    // index 1 has shift 0; with 2 bits, index 5 lies in byte 1 at shift 8 - 2 - 2 = 4.
    static uint32_t Shift(size_t index) { return static_cast<uint32_t>(8 - Bits - index * Bits % 8); }

    uint32_t Get(size_t index) const
    {
        if constexpr (Bits == 16)
            return Load<uint16_t, Order>(row + 2 * index);
        else
            return row[index * Bits / 8] >> Shift(index) & kMask;
    }

    void Set(size_t index, uint32_t value) const
    {
        if constexpr (Bits == 16)
            Store<uint16_t, Order>(row + 2 * index, static_cast<uint16_t>(value));
        else
        {
            uint8_t& byte = row[index * Bits / 8];
            // The mask keeps carries and borrows out of the neighbouring samples: with 4 bits, 3 -
            // 5 is stored as 14, and undoing gives 14 + 5 = 19, stored as 3.
            byte = static_cast<uint8_t>((byte & ~(kMask << Shift(index))) | (value & kMask) << Shift(index));
        }
    }

    uint8_t* row;
};

// Calls `work` with the row's samples and the number of whole ones.
template <uint32_t Bits = kMostBits, typename Work>
void WithSamples(MutableByteSpan row, const HorizontalLayout& layout, Work work)
{
    if constexpr (Bits > 1)
    {
        // Bits is halved from 16 until it meets the layout's depth. A depth of 1 is reached
        // without a test, so the caller must pass a supported one.
        if (layout.bitsPerSample != Bits)
            return WithSamples<Bits / 2>(row, layout, work);
    }
    const size_t count = row.size() * 8 / Bits;
    if constexpr (Bits == 16)
    {
        if (layout.byteOrder == std::endian::little)
            return work(Samples<Bits, std::endian::little>{row.data()}, count);
    }
    work(Samples<Bits, std::endian::big>{row.data()}, count);
}

template <typename Sample, std::endian Order, size_t Count>
void Accumulate(MutableByteSpan row)
{
    Sample sums[Count] = {};
    uint8_t* next = row.data();
    const auto add = [&next](Sample& sum) {
        sum = static_cast<Sample>(sum + Load<Sample, Order>(next));
        Store<Sample, Order>(next, sum);
        next += sizeof(Sample);
    };
    const size_t samples = row.size() / sizeof(Sample);
    for (size_t pixels = samples / Count; pixels != 0; --pixels)
    {
#pragma GCC unroll kMostUnrolledSamples
        for (Sample& sum : sums)
            add(sum);
    }
    // A pixel that the row cuts off: 7 one-byte samples at a Count of 3 are two whole pixels and
    // one sample more, which goes to sums[0].
    for (size_t i = 0; i < samples % Count; ++i)
        add(sums[i]);
}

template <typename Sample, std::endian Order>
HorizontalStep SelectStep(uint32_t samples)
{
    static constexpr HorizontalStep kSteps[kMostUnrolledSamples] = {
        Accumulate<Sample, Order, 1>, Accumulate<Sample, Order, 2>, Accumulate<Sample, Order, 3>,
        Accumulate<Sample, Order, 4>, Accumulate<Sample, Order, 5>, Accumulate<Sample, Order, 6>,
    };
    return samples >= 1 && samples <= kMostUnrolledSamples ? kSteps[samples - 1] : nullptr;
}

} // namespace

HorizontalStep HorizontalPredictor_UndoStep(const HorizontalLayout& layout)
{
    if (layout.bitsPerSample == 8)
    {
        const HorizontalStep vectorised = ByteSums_UndoStep(layout.samplesPerPixel, false);
        return vectorised ? vectorised : SelectStep<uint8_t, std::endian::little>(layout.samplesPerPixel);
    }
    if (layout.bitsPerSample != 16)
        return nullptr;
    return layout.byteOrder == std::endian::big ? SelectStep<uint16_t, std::endian::big>(layout.samplesPerPixel)
                                                : SelectStep<uint16_t, std::endian::little>(layout.samplesPerPixel);
}

void HorizontalPredictor_Undo(MutableByteSpan row, const HorizontalLayout& layout)
{
    if (const HorizontalStep step = HorizontalPredictor_UndoStep(layout))
        return step(row);
    const uint32_t distance = layout.samplesPerPixel;
    WithSamples(row, layout, [distance](auto samples, size_t count) {
        for (size_t i = distance; i < count; ++i)
            samples.Set(i, samples.Get(i) + samples.Get(i - distance));
    });
}

void HorizontalPredictor_Apply(MutableByteSpan row, const HorizontalLayout& layout)
{
    const uint32_t distance = layout.samplesPerPixel;
    WithSamples(row, layout, [distance](auto samples, size_t count) {
        // Runs from the right, so that the sample subtracted is still an original one. A row of
        // one pixel or less stays unchanged.
        for (size_t i = count; i-- > distance;)
            samples.Set(i, samples.Get(i) - samples.Get(i - distance));
    });
}
