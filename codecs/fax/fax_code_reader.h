// Matches fax codes by table look-up in input that may end anywhere.
#pragma once

#include "codecs/fax/fax_codes.h"
#include "codecs/fax/fax_types.h"

#include <algorithm>
#include <array>
#include <optional>

namespace fax
{

// Tells the code with which any `Bits` bits start. The only bits that start with none are long strings of zeros.
template <uint32_t Bits>
struct CodeTable
{
    struct Entry
    {
        uint16_t length : 4 = 0;
        uint16_t value : 12 = 0;
    };

    std::array<Entry, size_t{1} << Bits> entries{};

    constexpr void Add(Code code, uint32_t value)
    {
        const uint32_t freeBits = Bits - code.length;
        const Entry entry{code.length, static_cast<uint16_t>(value)};
        std::fill_n(entries.begin() + (code.bits << freeBits), size_t{1} << freeBits, entry);
    }
};

// Reads ahead by words while it is attached to the input. When it is detached it gives back what it has not used, so
// that the caller's cursor is exact, except that it keeps the start of a code that the input has cut short.
class CodeReader
{
public:
    // What Read answers in place of a code's value.
    static constexpr uint32_t kEolFound = 0x10000;
    static constexpr uint32_t kStarved = 0x10001;

    void Attach(const FaxInput& input)
    {
        m_next = input.data + std::min(input.bytePos, input.length);
        m_end = input.data + input.length;
        if (input.bitPos != 0 && m_next != m_end)
            Append(*m_next++ & (0xFFu >> input.bitPos), 8 - input.bitPos);
    }

    void Detach(FaxInput& input, bool starved)
    {
        const uint64_t taken = input.BitsLeft() - BitsNotLoaded();
        const auto returned = starved ? 0 : static_cast<uint32_t>(std::min<uint64_t>(m_count, taken));
        input.Advance(taken - returned);
        m_count -= returned;
        m_loaded -= returned;
        m_window &= ~(UINT64_MAX >> m_count);
    }

    uint64_t BitsLeft() const { return m_count + BitsNotLoaded(); }

    // The bits consumed since the start of the data, modulo 2^32.
    uint32_t Position() const { return m_loaded - m_count; }

    // Bits that match no code are dropped.
    template <uint32_t Bits>
    [[gnu::always_inline]] uint32_t Read(const CodeTable<Bits>& table)
    {
        for (;;)
        {
            if (m_count < Bits)
                Refill();
            const auto entry = table.entries[static_cast<size_t>(m_window >> (64 - Bits))];
            if (entry.length > m_count) [[unlikely]]
                return kStarved;
            if (entry.length != 0) [[likely]]
            {
                Consume(entry.length);
                return entry.value;
            }
            const auto zeros = ReadZerosAndOne();
            if (!zeros || *zeros >= kEolZeros)
                return zeros ? kEolFound : kStarved;
        }
    }

    // Drops everything up to the end of the next EOL; false when the input ends first.
    bool FindEol()
    {
        while (const auto zeros = ReadZerosAndOne())
        {
            if (*zeros >= kEolZeros)
                return true;
        }
        return false;
    }

    // Up to 32 bits; nothing is consumed when the input has fewer.
    std::optional<uint32_t> ReadBits(uint32_t count)
    {
        if (m_count < count)
            Refill();
        if (m_count < count)
            return std::nullopt;
        const auto bits = static_cast<uint32_t>(m_window >> 32 >> (32 - count));
        Consume(count);
        return bits;
    }

private:
    static constexpr uint32_t kEolZeros = kEol.length - 1;

    uint64_t BitsNotLoaded() const { return static_cast<uint64_t>(m_end - m_next) * 8; }

    void Append(uint32_t bits, uint32_t count)
    {
        m_count += count;
        m_loaded += count;
        m_window |= uint64_t{bits} << (64 - m_count);
    }

    // For a window of fewer than 32 bits, which then has at least 32 or all that the input had.
    [[gnu::always_inline]] void Refill()
    {
        if (m_end - m_next >= 4) [[likely]]
        {
            Append(LoadBe<uint32_t>(m_next), 32);
            m_next += 4;
            return;
        }
        while (m_next != m_end)
            Append(*m_next++, 8);
    }

    void Consume(uint32_t count)
    {
        m_window <<= count;
        m_count -= count;
    }

    // Answers the number of zeros, which is exact only below that of an EOL.
    [[gnu::always_inline]] std::optional<uint32_t> ReadZerosAndOne()
    {
        while (m_window == 0)
        {
            m_count = std::min(m_count, kEolZeros);
            if (m_next == m_end)
                return std::nullopt;
            Refill();
        }
        const auto zeros = static_cast<uint32_t>(std::countl_zero(m_window));
        Consume(zeros + 1);
        return zeros;
    }

    uint64_t m_window = 0; // the next `m_count` bits at the top, zeros below them
    uint32_t m_count = 0;
    uint32_t m_loaded = 0;
    const uint8_t* m_next = nullptr;
    const uint8_t* m_end = nullptr;
};

} // namespace fax
