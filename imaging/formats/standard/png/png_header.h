// The shape of a PNG image, and the passes in which its rows are stored.
#pragma once

#include "foundation/checked.h"

#include <span>

enum class PngColourType : uint8_t
{
    Gray = 0,
    Rgb = 2,
    Indexed = 3,
    GrayAlpha = 4,
    Rgba = 6,
};

// The pixels of one pass lie on a grid.
struct PngPass
{
    uint32_t firstColumn = 0;
    uint32_t columnStep = 1;
    uint32_t firstRow = 0;
    uint32_t rowStep = 1;

    constexpr uint32_t Columns(uint32_t width) const
    {
        return width > firstColumn ? DivideRoundingUp(width - firstColumn, columnStep) : 0;
    }

    // A pass without columns has no rows either.
    constexpr bool Covers(uint32_t row, uint32_t width) const
    {
        return row % rowStep == firstRow && width > firstColumn;
    }

    // The first row of the pass at `row` or below it.
    constexpr uint32_t FirstRowFrom(uint32_t row) const
    {
        return row <= firstRow ? firstRow : row + (rowStep - (row - firstRow) % rowStep) % rowStep;
    }

    constexpr uint32_t Rows(uint32_t width, uint32_t height) const
    {
        return width > firstColumn && height > firstRow ? DivideRoundingUp(height - firstRow, rowStep) : 0;
    }
};

inline constexpr PngPass kSinglePass[1];
inline constexpr PngPass kAdam7Passes[] = {
    {0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2},
};

struct PngHeader
{
    static constexpr uint32_t kStoredSize = 13;

    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 8;
    PngColourType colourType = PngColourType::Gray;
    bool interlaced = false;

    constexpr bool IsIndexed() const { return colourType == PngColourType::Indexed; }
    constexpr bool IsRgb() const { return colourType == PngColourType::Rgb || colourType == PngColourType::Rgba; }
    constexpr bool HasAlpha() const
    {
        return colourType == PngColourType::GrayAlpha || colourType == PngColourType::Rgba;
    }
    constexpr uint32_t ColourChannels() const { return IsRgb() ? 3 : 1; }
    constexpr uint32_t Channels() const { return ColourChannels() + HasAlpha(); }
    constexpr uint32_t BitsPerPixel() const { return bitDepth * Channels(); }
    constexpr uint32_t MaxSample() const { return (1u << bitDepth) - 1; }

    // For a header that is valid.
    constexpr uint32_t RowBytes(uint32_t columns) const
    {
        return static_cast<uint32_t>(PackedBytes(columns, BitsPerPixel()));
    }

    constexpr std::span<const PngPass> Passes() const
    {
        return interlaced ? std::span<const PngPass>(kAdam7Passes) : kSinglePass;
    }

    // The standard allows the depth for the colour type, and a row fits 31 bits, stored or expanded.
    bool IsValid() const;
};
