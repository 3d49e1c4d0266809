// The 8 x 8 block, and the order in which its coefficients are coded.
#pragma once

#include <array>
#include <cstdint>

namespace jpeg
{

inline constexpr uint32_t kBlockSide = 8;
inline constexpr uint32_t kBlockSize = kBlockSide * kBlockSide;
inline constexpr uint32_t kLastCoefficient = kBlockSize - 1;

// These are in natural order: row by row. The coefficients of 8-bit samples need 12 bits.
using Block = std::array<int16_t, kBlockSize>;
using QuantTable = std::array<uint16_t, kBlockSize>;

// From zig-zag order (T.81 Figure A.6). A run in damaged data may pass the end, and then hits the last coefficient.
inline constexpr std::array<uint8_t, kBlockSize + 16> kNaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13,
    6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31,
    39, 46, 53, 60, 61, 54, 47, 55, 62, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63,
};

} // namespace jpeg
