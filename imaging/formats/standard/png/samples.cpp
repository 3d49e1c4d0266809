/*
 * Converts between rows as PNG stores them, with samples packed from the high bits down, and rows
 * with a byte a sample. Reading goes by bit depth: 16 bits are rounded to 8, 8 are copied, and
 * fewer are unpacked with a scale, which is 1 for indices and a stretching factor for levels.
 * Packing goes the other way, and a separate pair of functions moves whole pixels between a pass
 * and its page columns. Nothing is kept between calls.
 */
#include "imaging/formats/standard/png/samples.h"

#include "foundation/bytes.h"
#include "imaging/pixel_format.h"

#include <algorithm>

namespace
{

uint32_t MaskOf(uint32_t bitDepth)
{
    return (1u << bitDepth) - 1;
}

void UnpackBits(const uint8_t* stored, uint32_t bitDepth, uint32_t scale, MutableByteSpan samples)
{
    const uint32_t mask = MaskOf(bitDepth);
    uint32_t byte = 0;
    uint32_t bitsLeft = 0;
    for (uint8_t& sample : samples)
    {
        // A byte is fetched only when a sample needs it, so nothing is read past the row's last
        // stored byte. At depth 2 and scale 85, the byte 0xB4 holds 2, 3, 1, 0 and gives 170, 255,
        // 85, 0.
        if (bitsLeft == 0)
        {
            byte = *stored++;
            bitsLeft = 8;
        }
        bitsLeft -= bitDepth;
        sample = static_cast<uint8_t>((byte >> bitsLeft & mask) * scale);
    }
}

void Unpack(const uint8_t* stored, uint32_t bitDepth, uint32_t scale, MutableByteSpan samples)
{
    if (bitDepth == 8)
        CopyBytes(samples.data(), stored, samples.size());
    else
        UnpackBits(stored, bitDepth, scale, samples);
}

template <typename Unpacker>
void ForEachRow(const RowGroup& group, uint32_t perRow, Unpacker unpack)
{
    const uint8_t* stored = group.stored;
    uint8_t* samples = group.samples;
    // The sample stride is signed, so a group can also fill rows that lie bottom up in memory.
    for (uint32_t row = 0; row < group.rows; ++row, stored += group.storedStride, samples += group.sampleStride)
        unpack(stored, MutableByteSpan(samples, perRow));
}

void UnpackRows(const RowGroup& group, uint32_t bitDepth, uint32_t scale, uint32_t perRow)
{
    // The scale can be ignored here, as both callers pass 1 at depth 8.
    if (bitDepth == 8)
        CopyRows(group, perRow);
    else
        ForEachRow(group, perRow, [&](const uint8_t* stored, MutableByteSpan samples) {
            UnpackBits(stored, bitDepth, scale, samples);
        });
}

// Divides by 257, to the nearest.
void Strip16(const uint8_t* stored, MutableByteSpan samples)
{
    for (uint8_t& sample : samples)
    {
        // The sum can pass 16 bits, so it is kept in 32. A stored 385 gives 513 - 2 = 511 and so
        // 1, while 386 gives 514 - 2 = 512 and so 2; 65535 gives 255.
        const uint32_t biased = LoadBe<uint16_t>(stored) + 128u;
        sample = static_cast<uint8_t>((biased - (biased >> 8)) >> 8);
        stored += sizeof(uint16_t);
    }
}

// Every `step`th pixel of a row, from `first` on.
struct Columns
{
    uint32_t first;
    uint32_t step;
};

// Column numbers count pixels and are turned into bytes only at the copy; a 1-bit pixel has no
// whole byte, so it goes through the bit helpers.
template <uint32_t Bits>
void MovePixels(const uint8_t* source, Columns from, uint8_t* target, Columns to, uint32_t count)
{
    constexpr size_t kBytes = Bits / 8;
    for (; count != 0; --count, from.first += from.step, to.first += to.step)
    {
        if constexpr (Bits == 1)
            PutBit(target, to.first, BitAt(source, from.first));
        else
            std::memcpy(target + to.first * kBytes, source + from.first * kBytes, kBytes);
    }
}

// By the whole bytes of a pixel.
constexpr decltype(&MovePixels<1>) kMovePixels[] = {MovePixels<1>, MovePixels<8>, MovePixels<16>, MovePixels<24>,
                                                    MovePixels<32>};
constexpr Columns kAllColumns{0, 1};

} // namespace

void UnpackIndices(const uint8_t* stored, uint32_t bitDepth, MutableByteSpan samples)
{
    Unpack(stored, bitDepth, 1, samples);
}

void UnpackLevels(const uint8_t* stored, uint32_t bitDepth, MutableByteSpan samples)
{
    if (bitDepth == 16)
        Strip16(stored, samples);
    else
        Unpack(stored, bitDepth, UINT8_MAX / MaskOf(bitDepth), samples);
}

void UnpackIndices(const RowGroup& group, uint32_t bitDepth, uint32_t perRow)
{
    UnpackRows(group, bitDepth, 1, perRow);
}

void UnpackLevels(const RowGroup& group, uint32_t bitDepth, uint32_t perRow)
{
    if (bitDepth == 16)
        ForEachRow(group, perRow, Strip16);
    else
        UnpackRows(group, bitDepth, UINT8_MAX / MaskOf(bitDepth), perRow);
}

void CopyRows(const RowGroup& group, size_t bytes)
{
    CopyRows(group.samples, group.sampleStride, group.stored, static_cast<ptrdiff_t>(group.storedStride), bytes,
             group.rows);
}

void PackSamples(ByteSpan samples, uint32_t bitDepth, uint8_t* stored)
{
    if (bitDepth == 8)
    {
        std::ranges::copy(samples, stored);
        return;
    }
    if (bitDepth == 16)
    {
        // Writing the byte twice multiplies it by 257, so 0x80 becomes 0x8080 and Strip16 turns it
        // back into 0x80.
        for (const uint8_t sample : samples)
            stored = std::fill_n(stored, sizeof(uint16_t), sample);
        return;
    }
    const uint32_t mask = MaskOf(bitDepth);
    for (size_t i = 0; i < samples.size();)
    {
        uint32_t byte = 0;
        // The inner loop advances `i`, and past the last sample it shifts in zeros, so that a
        // short last byte is still filled from the top. At depth 2, the samples 1, 2, 3 give 0x6C.
        for (uint32_t bits = 0; bits < 8; bits += bitDepth, ++i)
            byte = byte << bitDepth | (i < samples.size() ? samples[i] & mask : 0);
        *stored++ = static_cast<uint8_t>(byte);
    }
}

void ScatterPassPixels(const uint8_t* passRow, const PngPass& pass, uint32_t bitsPerPixel, uint32_t columns,
                       uint8_t* pageRow)
{
    // Pixels of 1, 8, 16, 24 and 32 bits select entries 0 to 4. A pixel of 2 or 4 bits would
    // select the 1-bit mover, and one above 32 bits would index beyond the table, so neither may
    // be passed.
    kMovePixels[bitsPerPixel / 8](passRow, kAllColumns, pageRow, {pass.firstColumn, pass.columnStep}, columns);
}

void ExtractPassPixels(const uint8_t* pageRow, const PngPass& pass, uint32_t bitsPerPixel, uint32_t width,
                       uint8_t* passRow)
{
    // `width` is that of the page; the pass works out how many of its own pixels fall within it.
    kMovePixels[bitsPerPixel / 8](pageRow, {pass.firstColumn, pass.columnStep}, passRow, kAllColumns,
                                  pass.Columns(width));
}
