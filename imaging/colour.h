// The two forms of a colour: the number that callers pass, and the bytes of a pixel or a palette entry.
#pragma once

#include <array>
#include <cstdint>

// Red in the low byte, then green, blue and alpha: a COLORREF with alpha on top.
using Colour = uint32_t;

// As the background or the transparent colour of a page.
inline constexpr Colour kNoColour = 0xFF000000;

inline constexpr uint8_t kOpaque = 255;

// Laid out as RGBQUAD, and as a Bgra32 pixel.
struct RgbQuad
{
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;

    bool operator==(const RgbQuad&) const = default;
};

inline constexpr RgbQuad kBlackEntry{0, 0, 0};
inline constexpr RgbQuad kWhiteEntry{255, 255, 255};

inline constexpr uint32_t kPaletteSize = 256;
using Palette = std::array<RgbQuad, kPaletteSize>;

constexpr Colour MakeColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 0)
{
    return red | uint32_t{green} << 8 | uint32_t{blue} << 16 | uint32_t{alpha} << 24;
}

// Without alpha.
constexpr Colour ToColour(RgbQuad entry)
{
    return MakeColour(entry.red, entry.green, entry.blue);
}

// The alpha goes into the reserved byte.
constexpr RgbQuad ToRgbQuad(Colour colour)
{
    return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour),
            static_cast<uint8_t>(colour >> 24)};
}

constexpr RgbQuad GrayEntry(uint8_t level)
{
    return {level, level, level};
}

constexpr bool SameColour(RgbQuad a, RgbQuad b)
{
    return a.blue == b.blue && a.green == b.green && a.red == b.red;
}

constexpr uint8_t GrayOf(uint8_t blue, uint8_t green, uint8_t red)
{
    return static_cast<uint8_t>((blue * 117u + green * 601u + red * 306u) >> 10);
}

constexpr uint8_t GrayOf(RgbQuad entry)
{
    return GrayOf(entry.blue, entry.green, entry.red);
}

constexpr void Palette_FillGrayRamp(Palette& palette)
{
    for (uint32_t i = 0; i < kPaletteSize; ++i)
        palette[i] = GrayEntry(static_cast<uint8_t>(i));
}
