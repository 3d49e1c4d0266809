// The strings of an LZW encoder's table, found by the code of their prefix and their last byte. TIFF's and GIF's
// encoders share it.
#pragma once

#include "codecs/lzw/lzw_codes.h"

#include <algorithm>

namespace lzw
{

// An open hash table. A slot holds a key (prefix code and last byte) above the string's code, or 0.
class Dictionary
{
public:
    // The slot that holds the string, or the empty one where it belongs.
    uint32_t& FindSlot(uint32_t prefix, uint8_t byte)
    {
        // Each look-up waits for the prefix that the last one found, so only the byte is worth scattering.
        constexpr uint32_t kGoldenRatio = 0x9E3779B1;
        constexpr uint32_t kProbeStep = kGoldenRatio >> (32 - kHashBits) | 1;
        const uint32_t key = KeyOf(prefix, byte);
        uint32_t index = prefix ^ (byte * kGoldenRatio >> (32 - kHashBits));
        while (m_slots[index] >> kMaxCodeSize != key && m_slots[index] != 0)
            index = (index + kProbeStep) % kSlotCount;
        return m_slots[index];
    }

    // What an empty slot from FindSlot holds once it is given the string's code, which is never 0.
    static uint32_t SlotFor(uint32_t prefix, uint8_t byte, uint32_t code)
    {
        return KeyOf(prefix, byte) << kMaxCodeSize | code;
    }

    static uint32_t CodeIn(uint32_t slot) { return slot % kCodeCount; }

    void Clear() { std::ranges::fill(m_slots, 0u); }

private:
    static constexpr uint32_t kHashBits = 14;
    static constexpr uint32_t kSlotCount = 1u << kHashBits;

    static uint32_t KeyOf(uint32_t prefix, uint8_t byte) { return prefix << 8 | byte; }

    uint32_t m_slots[kSlotCount];
};

} // namespace lzw
