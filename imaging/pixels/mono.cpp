/*
 * Tests, fills, mirrors and packs rows of 1-bit pixels, the leftmost pixel in a byte's highest
 * bit. A BitRun reduces a span of pixels to two edge masks and the whole bytes between them, and
 * the region scan asks one about each piece of a row that it locks. Mirroring and packing work on
 * plain memory and need a source and a destination that do not overlap.
 */
#include "imaging/pixels/mono.h"

#include "foundation/checked.h"
#include "imaging/pixel_format.h"
#include "imaging/pixels/rows.h"

#include <cstring>

namespace
{

constexpr uint8_t ByteOf(bool bit)
{
    return bit ? 0xFF : 0x00;
}

constexpr auto kReversedBytes = [] {
    std::array<uint8_t, 256> table{};
    for (uint32_t byte = 0; byte < table.size(); ++byte)
    {
        for (uint32_t bit = 0; bit < 8; ++bit)
            table[byte] |= (byte >> bit & 1) ? BitMask(bit) : 0;
    }
    return table;
}();

} // namespace

// Pixels 3 to 12 give bytes 0 and 1 with the masks 0x1F and 0xF8.
BitRun::BitRun(uint32_t first, uint32_t count)
    : m_first(first / 8), m_last((first + count - 1) / 8), m_firstMask(0xFF >> (first % 8)),
      m_lastMask(static_cast<uint8_t>(0xFF << (7 - (first + count - 1) % 8)))
{
    // Pixels 2 to 4 give 0x3F and 0xF8 in the same byte; only the common part, 0x38, keeps the
    // neighbours on both sides out of the run.
    if (m_first == m_last)
        m_firstMask = m_lastMask = m_firstMask & m_lastMask;
}

void BitRun::Fill(uint8_t* row, bool bit) const
{
    const uint8_t byte = ByteOf(bit);
    row[m_first] = (row[m_first] & ~m_firstMask) | (byte & m_firstMask);
    row[m_last] = (row[m_last] & ~m_lastMask) | (byte & m_lastMask);
    std::memset(row + m_first + 1, byte, InnerBytes());
}

bool BitRun::IsAll(const uint8_t* row, bool bit) const
{
    const uint8_t wanted = ByteOf(bit);
    const uint8_t* inner = row + m_first + 1;
    return ((row[m_first] ^ wanted) & m_firstMask) == 0 && ((row[m_last] ^ wanted) & m_lastMask) == 0 &&
           std::all_of(inner, inner + InnerBytes(), [wanted](uint8_t byte) { return byte == wanted; });
}

// A row wider than one lock should cover is read a piece of columns at a time; pieces after the first start on a byte.
ResultCode Mono_RegionColors(CFrameBuffer& frame, const Rect& rect, std::optional<bool>& onlyBit)
{
    const Rect area = StartOnByte(frame, rect);
    const auto lead = static_cast<uint32_t>(rect.left - area.left);
    const uint32_t width = RectWidth(area);
    const uint32_t pieceColumns = frame.PieceColumns(width);
    MovingLock piece(frame, LockFlags::Read, pieceColumns);
    for (int32_t y = area.top; y < area.bottom; ++y)
    {
        for (uint32_t first = 0; first < width; first += pieceColumns)
        {
            const uint32_t count = std::min(pieceColumns, width - first);
            RETURN_IF_FAILED(piece.MoveTo(PieceOf(area, y, first, count)));
            // Widening put up to 7 foreign pixels before the rectangle, and only the first piece
            // of a row has them to skip.
            const uint32_t firstBit = std::max(lead, first) - first;
            // The first pixel sets the value that the others must match. It stays set if a later
            // lock fails, so the answer counts only with kOk.
            if (y == area.top && first == 0)
                onlyBit = BitAt(piece.data, firstBit);
            if (!BitRun(firstBit, count - firstBit).IsAll(piece.data, *onlyBit))
            {
                onlyBit.reset();
                return kOk;
            }
        }
    }
    return kOk;
}

void MirrorBitRow(const uint8_t* source, uint8_t* destination, uint32_t count)
{
    const uint32_t bytes = DivideRoundingUp(count, 8);
    const uint32_t padding = bytes * 8 - count;
    for (uint32_t i = 0; i < bytes; ++i)
    {
        const uint32_t from = bytes - 1 - i;
        // The reversed row begins with the padding, so each output byte straddles two reversed
        // ones. With 10 pixels the padding is 6, and a shift by 2 drops the 6 stray bits and draws
        // in the next byte's first 6.
        const uint32_t pair = kReversedBytes[source[from]] << 8 | (from > 0 ? kReversedBytes[source[from - 1]] : 0);
        destination[i] = static_cast<uint8_t>(pair >> (8 - padding));
    }
}

void PackBitRow(const uint8_t* bytes, uint8_t* bits, uint32_t count)
{
    // The loop only sets bits, so old ones must be cleared first.
    std::memset(bits, 0, DivideRoundingUp(count, 8));
    for (uint32_t x = 0; x < count; ++x)
        bits[x / 8] |= bytes[x] != 0 ? BitMask(x) : 0;
}
