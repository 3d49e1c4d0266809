// Reads bit fields, most significant bit first, from data that is wholly in memory.
#pragma once

#include "foundation/bytes.h"

// Bits beyond the end read as 0; Overrun() tells whether any of them was consumed.
class BitReader
{
public:
    explicit BitReader(ByteSpan data) : m_data(data) {}

    // The next `count` bits, 0 to 32, without consuming them.
    uint32_t Peek(uint32_t count) const
    {
        return static_cast<uint32_t>((Window() << (m_position & 7)) >> 32 >> (32 - count));
    }

    void Skip(uint64_t count) { m_position += count; }

    uint32_t Read(uint32_t count)
    {
        const uint32_t bits = Peek(count);
        Skip(count);
        return bits;
    }

    void AlignToByte() { m_position = BytesConsumed() * 8; }
    uint64_t BitPosition() const { return m_position; }
    uint64_t BytesConsumed() const { return (m_position + 7) / 8; }
    bool Overrun() const { return BytesConsumed() > m_data.size(); }

private:
    // The eight bytes from the one that holds the next bit.
    uint64_t Window() const
    {
        const uint64_t first = m_position / 8;
        if (first + sizeof(uint64_t) <= m_data.size()) [[likely]]
            return LoadBe<uint64_t>(m_data.data() + first);
        uint64_t window = 0;
        for (uint64_t at = first; at < first + sizeof(uint64_t); ++at)
            window = window << 8 | (at < m_data.size() ? m_data[static_cast<size_t>(at)] : 0);
        return window;
    }

    ByteSpan m_data;
    uint64_t m_position = 0;
};
