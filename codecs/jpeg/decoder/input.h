// The decoder's view of compressed data that arrives in chunks: markers, whole items, and the bits of a scan.
#pragma once

#include "codecs/jpeg/decoder/status.h"
#include "foundation/bytes.h"
#include "foundation/memory/array.h"

#include <optional>

namespace jpeg
{

// Entropy-coded bits with the stuffing removed. The next one is the top bit, and zeros follow the last.
struct BitBuffer
{
    uint64_t bits = 0;
    uint32_t count = 0;
};

class CJpegInput
{
public:
    // No item of a scan is longer: a code of 16 bits, and 16 bits that follow it.
    static constexpr uint32_t kLongestItem = 32;

    void Reset();

    // Without a position the chunk continues the one before. Answers kJpegNeedInput when a skip swallows all of it.
    ResultCode Feed(ByteSpan chunk, std::optional<uint32_t> position);

    // Gives `count` bytes in one piece, valid until the next call. After kJpegNeedInput, ask for the same count again.
    ResultCode Take(uint32_t count, ByteSpan& item);

    // May reach into the chunks to come.
    void Skip(uint32_t count);

    // Passes over everything up to the next marker, and leaves that in place. Nothing when the chunk ends first.
    std::optional<uint8_t> FindMarker();
    void ConsumeMarker();

    // Adds to a buffer that holds less than kLongestItem, until it holds that much or no more bits can be had.
    BitBuffer Refill(BitBuffer buffer)
    {
        if (m_end - m_next < 4 || m_afterPrefix) [[unlikely]]
            return RefillByBytes(buffer);
        const auto word = LoadBe<uint32_t>(m_next);
        if (HoldsMarkerPrefix(word)) [[unlikely]]
            return RefillByBytes(buffer);
        m_next += sizeof word;
        return {buffer.bits | uint64_t{word} << (kLongestItem - buffer.count), buffer.count + kLongestItem};
    }

    // Why Refill could not give enough.
    ResultCode Starvation() const { return m_next == m_end ? kJpegNeedInput : kJpegMarkerReached; }

private:
    // A byte of FF is a zero byte of the complement, which borrows when 1 is taken from every byte.
    static bool HoldsMarkerPrefix(uint32_t word)
    {
        constexpr uint32_t kLowBits = 0x01010101;
        constexpr uint32_t kHighBits = 0x80808080;
        return ((~word - kLowBits) & word & kHighBits) != 0;
    }

    BitBuffer RefillByBytes(BitBuffer buffer);
    size_t Available() const { return static_cast<size_t>(m_end - m_next); }

    const uint8_t* m_next = nullptr;
    const uint8_t* m_end = nullptr;
    uint64_t m_endPosition = 0;  // of the chunk, in the stream
    uint64_t m_skipPosition = 0; // where a skip that outran its chunk ends
    ByteBuffer m_carryOver;
    bool m_afterPrefix = false; // an FF has been consumed, and the next byte says what it meant
};

} // namespace jpeg
