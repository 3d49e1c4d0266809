// The six layouts of raster pixels, and what follows from each.
#pragma once

#include <cstdint>

enum class PixelFormat : uint32_t
{
    None = 0,
    Mono = 1,      // one bit, most significant first: an index into a palette of two
    Indexed = 2,   // one byte: an index into the palette
    Gray = 3,      // one byte
    GrayAlpha = 4, // grey, alpha
    Bgr24 = 5,     // blue, green, red
    Bgra32 = 6,    // blue, green, red, alpha (not premultiplied)
    Vector = 32768,
};

constexpr bool IsRaster(PixelFormat format)
{
    return format >= PixelFormat::Mono && format <= PixelFormat::Bgra32;
}

// The pixels are palette indices.
constexpr bool IsIndexed(PixelFormat format)
{
    return format == PixelFormat::Mono || format == PixelFormat::Indexed;
}

constexpr bool IsGray(PixelFormat format)
{
    return format == PixelFormat::Gray || format == PixelFormat::GrayAlpha;
}

constexpr bool IsTrueColour(PixelFormat format)
{
    return format == PixelFormat::Bgr24 || format == PixelFormat::Bgra32;
}

constexpr bool HasAlpha(PixelFormat format)
{
    return format == PixelFormat::GrayAlpha || format == PixelFormat::Bgra32;
}

// The true-colour format that loses nothing of a raster format.
constexpr PixelFormat TrueColourFor(PixelFormat format)
{
    return HasAlpha(format) ? PixelFormat::Bgra32 : PixelFormat::Bgr24;
}

// 0 for what is no raster format.
constexpr uint32_t BitsPerPixel(PixelFormat format)
{
    constexpr uint32_t kBits[] = {0, 1, 8, 8, 16, 24, 32};
    return IsRaster(format) ? kBits[static_cast<uint32_t>(format)] : 0;
}

// 0 for Mono.
constexpr uint32_t BytesPerPixel(PixelFormat format)
{
    return BitsPerPixel(format) / 8;
}

// The most palette entries that a page of the format uses; grey pages carry the grey ramp.
constexpr uint32_t PaletteCapacity(PixelFormat format)
{
    return format == PixelFormat::Mono ? 2 : IsIndexed(format) || IsGray(format) ? 256 : 0;
}

// The mask of pixel `x` within its byte of a Mono row.
constexpr uint8_t BitMask(uint32_t x)
{
    return static_cast<uint8_t>(0x80 >> (x % 8));
}

constexpr bool BitAt(const uint8_t* row, uint32_t x)
{
    return (row[x / 8] & BitMask(x)) != 0;
}

constexpr void PutBit(uint8_t* row, uint32_t x, bool bit)
{
    row[x / 8] = static_cast<uint8_t>(bit ? row[x / 8] | BitMask(x) : row[x / 8] & ~BitMask(x));
}
