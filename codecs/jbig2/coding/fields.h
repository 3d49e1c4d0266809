// The small fields that the headers of several kinds of segment have in common.
#pragma once

#include "foundation/byte_reader.h"
#include "foundation/byte_writer.h"

namespace jbig2
{

// A run of bits within a flags word.
struct BitField
{
    uint32_t first;
    uint32_t width = 1;

    constexpr uint32_t Of(uint32_t flags) const { return (flags >> first) & ((1 << width) - 1); }
    constexpr uint32_t Holding(uint32_t value) const { return value << first; }
};

// Where an adaptive template pixel lies, seen from the pixel being coded.
struct AtPixel
{
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const AtPixel&) const = default;
};

inline void ReadAtPixels(ByteReader& in, std::span<AtPixel> pixels)
{
    for (AtPixel& pixel : pixels)
    {
        pixel.x = in.Be<int8_t>();
        pixel.y = in.Be<int8_t>();
    }
}

inline void WriteAtPixels(ByteWriter& out, std::span<const AtPixel> pixels)
{
    for (const AtPixel& pixel : pixels)
    {
        out.Byte(static_cast<uint8_t>(pixel.x));
        out.Byte(static_cast<uint8_t>(pixel.y));
    }
}

} // namespace jbig2
