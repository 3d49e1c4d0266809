// Rows of 4-bit pixels as files store them, the first pixel of a byte in its high half.
#pragma once

#include <cstdint>

// The 4-bit pixel `x` of packed data.
constexpr uint8_t NibbleAt(const uint8_t* bytes, uint32_t x)
{
    return x % 2 == 0 ? bytes[x / 2] >> 4 : bytes[x / 2] & 0x0F;
}

// From one byte for each pixel. May work in place.
inline void PackNibbles(uint8_t* stored, const uint8_t* row, uint32_t width)
{
    for (uint32_t x = 0; x < width; x += 2)
        stored[x / 2] = static_cast<uint8_t>(row[x] << 4 | (x + 1 < width ? row[x + 1] & 0x0F : 0));
}
