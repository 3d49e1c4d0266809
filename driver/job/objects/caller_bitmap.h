// A bitmap that is still in the caller's memory, seen as the packed rows in which a job keeps it.
#pragma once

#include "driver/engine_types.h"
#include "foundation/bytes.h"

#include <optional>

// The engine's format classes. Those above Bits32 are compressed, and kept as one block; a receiver can read no other.
enum class BitmapClass : uint32_t
{
    Bits1 = 1,
    Bits4 = 2,
    Bits8 = 3,
    Bits16 = 4,
    Bits24 = 5,
    Bits32 = 6,
    Rle4 = 7,
    Rle8 = 8,
    Jpeg = 9,
    Png = 10,
};

// 0 for a compressed class.
uint32_t BitsPerPixel(BitmapClass format);

// What is cheap to compare about a bitmap.
struct BitmapKey
{
    BitmapClass format;
    uint32_t topDown;
    int32_t width;
    int32_t height;
    uint32_t dataLength;
    uint32_t crc;

    bool operator==(const BitmapKey&) const = default;
};

struct PixelRows
{
    const uint8_t* first;
    int64_t step;
    uint32_t length;
    uint32_t count;

    ByteSpan operator[](uint32_t row) const { return {first + row * step, length}; }
};

// No more than a job file can hold; empty when the caller gave no table.
std::span<const uint32_t> ColourEntries(const XLATEOBJ& translation);

struct CallerBitmap
{
    // Nothing for a surface without pixels, of no known class, or of an impossible size.
    static std::optional<CallerBitmap> Describe(const SURFOBJ& surface, const XLATEOBJ* translation);

    BitmapKey key;
    std::span<const uint32_t> colours;
    PixelRows rows; // a compressed block is a single row
};
