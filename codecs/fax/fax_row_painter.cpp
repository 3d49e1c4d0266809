#include "codecs/fax/fax_row_painter.h"

#include <algorithm>

namespace fax
{
namespace
{

// The bits of a byte from `bit` on.
uint8_t BitsFrom(uint64_t bit)
{
    return static_cast<uint8_t>(0xFF >> bit % 8);
}

// Writes as many of `count` equal bits as fit, and answers how many. The rest of a started byte is zero.
uint32_t PutBits(FaxOutput& output, uint32_t count, bool bit)
{
    count = static_cast<uint32_t>(std::min<uint64_t>(count, output.BitsLeft()));
    if (count == 0)
        return 0;
    const uint8_t fill = bit ? 0xFF : 0x00;
    const uint32_t first = output.bytePos;
    const uint8_t fresh = BitsFrom(output.bitPos);
    output.data[first] = (output.data[first] & ~fresh) | (fill & fresh);
    output.Advance(count);
    std::fill(output.data + first + 1, output.data + output.BytesUsed(), fill);
    if (output.bitPos != 0)
        output.data[output.bytePos] &= ~BitsFrom(output.bitPos);
    return count;
}

// Turns the white bits from `begin` to `last` inclusive black.
void Blacken(uint8_t* data, uint64_t begin, uint64_t last, uint8_t blackByte)
{
    uint8_t* firstByte = data + begin / 8;
    uint8_t* lastByte = data + last / 8;
    const auto upToLast = static_cast<uint8_t>(0xFF80 >> last % 8);
    if (firstByte == lastByte)
    {
        *firstByte ^= BitsFrom(begin) & upToLast;
        return;
    }
    *firstByte ^= BitsFrom(begin);
    std::fill(firstByte + 1, lastByte, blackByte);
    *lastByte ^= upToLast;
}

} // namespace

bool RowPainter::Paint(const uint32_t* changes, const Format& format, FaxOutput& output)
{
    const uint32_t begin = m_column;
    const uint64_t origin = output.BitsUsed() - begin; // where column 0 would lie, modulo 2^64
    const uint32_t end = begin + PutBits(output, format.columns - begin, format.WhiteBit());
    const uint8_t blackByte = format.WhiteBit() ? 0x00 : 0xFF;
    uint8_t* const data = output.data;

    const uint32_t* run = changes + m_nextBlack;
    for (; begin < end && run[0] < end; run += 2)
    {
        if (run[0] != run[1]) [[likely]]
            Blacken(data, origin + std::max(run[0], begin), origin + std::min(run[1], end) - 1, blackByte);
        if (run[1] > end)
            break;
    }
    m_nextBlack = static_cast<uint32_t>(run - changes);
    m_column = end;
    if (m_column < format.columns)
        return false;

    m_padded += PutBits(output, format.RowPadding() - m_padded, false);
    if (m_padded < format.RowPadding())
        return false;
    *this = {};
    return true;
}

} // namespace fax
