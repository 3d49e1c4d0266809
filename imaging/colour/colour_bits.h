// A pixel's colour as one word, and a hash of the bits of colours, for the tables that colour reduction keeps.
#pragma once

#include "foundation/bytes.h"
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
