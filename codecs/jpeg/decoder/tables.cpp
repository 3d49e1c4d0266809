/*
 * Keeps the tables that segments define, by slot, and fills gaps with defaults when a scan asks
 * for them. The Read methods replace whole slots, so a later segment overrides an earlier one.
 * Quant and Dc store a default in the empty slot they were asked for, where it stays until a
 * segment or Clear replaces it.
 */
#include "codecs/jpeg/decoder/tables.h"

#include "codecs/jpeg/decoder/segments.h"
#include "foundation/byte_reader.h"

#include <numeric>
#include <tuple>

namespace jpeg
{
namespace
{

// T.81 Tables K.1 and K.2.
// clang-format off
constexpr QuantTable kDefaultLuminance = {
    16, 11, 10, 16,  24,  40,  51,  61,
    12, 12, 14, 19,  26,  58,  60,  55,
    14, 13, 16, 24,  40,  57,  69,  56,
    14, 17, 22, 29,  51,  87,  80,  62,
    18, 22, 37, 56,  68, 109, 103,  77,
    24, 35, 55, 64,  81, 104, 113,  92,
    49, 64, 78, 87, 103, 121, 120, 101,
    72, 92, 95, 98, 112, 100, 103,  99,
};
// Goes to components other than the first when their slot is empty.
constexpr QuantTable kDefaultChrominance = {
    17, 18, 24, 47, 99, 99, 99, 99,
    18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99,
};
// clang-format on

// The code 0 for category 0, and 10 for category 1.
constexpr uint8_t kDefaultDcCounts[CJpegHuffDecoder::kMaxLength] = {1, 1};
constexpr uint8_t kDefaultDcValues[] = {0, 1};

} // namespace

void JpegTables::Clear()
{
    // An interval of 0 means that no restarts are due.
    restartInterval = 0;
    for (uint32_t slot = 0; slot < kSlots; ++slot)
    {
        m_quant[slot].reset();
        m_dc[slot].Clear();
        m_ac[slot].Clear();
    }
}

ResultCode JpegTables::ReadHuffmanSegment(ByteSpan body)
{
    ByteReader in(body, kCodecInvalidStructure);
    do
    {
        const Nibbles classAndSlot(in.Byte());
        const ByteSpan counts = in.Bytes(CJpegHuffDecoder::kMaxLength);
        const uint32_t total = std::accumulate(counts.begin(), counts.end(), 0u);
        const ByteSpan values = in.Bytes(total);
        // Must come before Build, which copies the symbols into an array of 256, while 16 counts
        // of up to 255 can add up to 4080. Tables read earlier from the same segment stay defined.
        if (Failed(in.Status()) || total > CJpegHuffDecoder::kMaxSymbols)
            return kJpegTablesCutShort;
        auto& slots = classAndSlot.high & 1 ? m_ac : m_dc;
        if (!slots[classAndSlot.low].Build(counts, values))
            return kCodecInvalidStructure;
    } while (in.Remaining() > CJpegHuffDecoder::kMaxLength);
    return kOk;
}

ResultCode JpegTables::ReadQuantSegment(ByteSpan body)
{
    if (body.empty())
        return kJpegTablesCutShort;
    ByteReader in(body, kCodecInvalidStructure);
    while (!in.AtEnd())
    {
        const Nibbles precisionAndSlot(in.Byte());
        QuantTable& table = m_quant[precisionAndSlot.low].emplace();
        // Values arrive in zigzag order and are stored row by row, as one byte each or, with a
        // precision other than 0, as two.
        for (uint32_t k = 0; k < kBlockSize; ++k)
            table[kNaturalOrder[k]] = precisionAndSlot.high == 0 ? in.Byte() : in.Be<uint16_t>();
    }
    return in.Status();
}

ResultCode JpegTables::ReadRestartSegment(ByteSpan body)
{
    ByteReader in(body, kCodecInvalidStructure);
    restartInterval = in.Be<uint16_t>();
    return in.Status();
}

const QuantTable& JpegTables::Quant(uint32_t slot, bool forFirstComponent)
{
    // The frame header gives the slot as a full byte, so it can lie outside the array.
    if (slot >= kSlots)
        slot = forFirstComponent ? 0 : 1;
    // The first to ask decides: if the first component finds slot 0 empty, a later one that names
    // slot 0 gets the luminance table as well.
    if (!m_quant[slot])
        m_quant[slot] = forFirstComponent ? kDefaultLuminance : kDefaultChrominance;
    return *m_quant[slot];
}

const CJpegHuffDecoder& JpegTables::Dc(uint32_t slot)
{
    if (!m_dc[slot].IsDefined())
        std::ignore = m_dc[slot].Build(kDefaultDcCounts, kDefaultDcValues);
    return m_dc[slot];
}

} // namespace jpeg
