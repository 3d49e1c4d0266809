/*
 * Hands out markers, whole items and scan bits from chunks that may end at any byte. What must
 * outlive a chunk is kept in the skip position, the carry-over and m_afterPrefix. The last is
 * shared by FindMarker and RefillByBytes, so a marker that stops the bits is the one found next.
 */
#include "codecs/jpeg/decoder/input.h"

#include "codecs/jpeg/markers.h"

namespace jpeg
{
namespace
{

constexpr uint8_t kStuffing = 0x00;

} // namespace

void CJpegInput::Reset()
{
    m_next = m_end = nullptr;
    m_endPosition = m_skipPosition = 0;
    m_carryOver.Clear();
    m_afterPrefix = false;
}

ResultCode CJpegInput::Feed(ByteSpan chunk, std::optional<uint32_t> position)
{
    const uint64_t start = position ? *position : m_endPosition;
    // After a skip of 50 with 20 bytes left at position 1000, the target is 1030. A following
    // chunk of 10 is swallowed whole, and the target stays for the next.
    const uint64_t skipped = m_skipPosition > start ? m_skipPosition - start : 0;
    m_next = chunk.data() + std::min<uint64_t>(skipped, chunk.size());
    m_end = chunk.data() + chunk.size();
    m_endPosition = start + chunk.size();
    if (skipped != 0 && m_next == m_end)
        return kJpegNeedInput;
    m_skipPosition = 0;
    return kCodecOk;
}

ResultCode CJpegInput::Take(uint32_t count, ByteSpan& item)
{
    const ByteSpan piece{m_next, std::min<size_t>(count - m_carryOver.Count(), Available())};
    m_next += piece.size();
    // Holds only when nothing was carried over, so the item can point into the chunk without a
    // copy.
    if (piece.size() == count)
    {
        item = piece;
        return kCodecOk;
    }
    if (!m_carryOver.AppendRange(piece))
        return kCodecOutOfMemory;
    if (m_carryOver.Count() < count)
        return kJpegNeedInput;
    item = m_carryOver.Span();
    m_carryOver.Clear();
    return kCodecOk;
}

void CJpegInput::Skip(uint32_t count)
{
    if (count > Available())
        m_skipPosition = m_endPosition + (count - Available());
    m_next += std::min<size_t>(count, Available());
}

std::optional<uint8_t> CJpegInput::FindMarker()
{
    for (; m_next != m_end; ++m_next)
    {
        // A repeated FF keeps the prefix alive, and a stuffed zero ends it.
        if (m_afterPrefix && *m_next != kMarkerPrefix && *m_next != kStuffing)
            return *m_next;
        m_afterPrefix = *m_next == kMarkerPrefix;
    }
    return std::nullopt;
}

void CJpegInput::ConsumeMarker()
{
    ++m_next;
    m_afterPrefix = false;
}

BitBuffer CJpegInput::RefillByBytes(BitBuffer buffer)
{
    constexpr uint32_t kLastBytePlace = 64 - 8;

    for (; buffer.count < kLongestItem && m_next != m_end; ++m_next)
    {
        // Leaves the marker's code byte unread and the prefix noted.
        if (m_afterPrefix && *m_next != kStuffing)
            break;
        const uint8_t byte = m_afterPrefix ? kMarkerPrefix : *m_next;
        m_afterPrefix = *m_next == kMarkerPrefix;
        if (m_afterPrefix)
            continue;
        buffer.bits |= uint64_t{byte} << (kLastBytePlace - buffer.count);
        buffer.count += 8;
    }
    return buffer;
}

} // namespace jpeg
