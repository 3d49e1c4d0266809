// Pictures repeat their colours, and one look-up in a table of those met lately is much cheaper than a walk down a
// tree.
#pragma once

#include "foundation/bytes.h"
#include "foundation/memory/array.h"
#include "imaging/colour.h"

#include <bit>

// Of a Bgr24 or Bgra32 pixel. Built as one word, which the compiler then keeps in one register.
inline RgbQuad ColourOfPixel(const uint8_t* pixel)
{
    return std::bit_cast<RgbQuad>(LoadLe<uint16_t>(pixel) | uint32_t{pixel[2]} << 16);
}

constexpr uint32_t HashColourBits(uint32_t colour, uint32_t hashBits)
{
    constexpr uint32_t kGoldenRatio = 0x9E3779B1;
    return colour * kGoldenRatio >> (32 - hashBits);
}

// Remembers the palette indices that a search has answered.
class CColourMemo
{
public:
    // False when memory is out.
    [[nodiscard]] bool Begin(uint8_t indexOfBlack)
    {
        m_slots.Free();
        if (!m_slots.Resize(1 << kHashBits))
            return false;
        m_slots[HashColourBits(0, kHashBits)] = indexOfBlack;
        return true;
    }

    template <typename Search>
    uint8_t IndexOf(RgbQuad colour, Search search)
    {
        const uint32_t channels = std::bit_cast<uint32_t>(colour) & 0xFFFFFF;
        uint32_t& slot = m_slots[HashColourBits(channels, kHashBits)];
        if (slot >> 8 != channels) [[unlikely]]
            slot = channels << 8 | search(colour);
        return static_cast<uint8_t>(slot);
    }

private:
    static constexpr uint32_t kHashBits = 17;

    CArray<uint32_t> m_slots; // a colour above its index; unused ones read as black
};
