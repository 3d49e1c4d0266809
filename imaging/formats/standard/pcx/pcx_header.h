// The layout of a PCX image, and of the DCX file that holds several.
#pragma once

#include "imaging/registry/format_plugin.h"

inline constexpr uint8_t kPcxManufacturer = 10;
inline constexpr uint8_t kPcxRunLengthEncoding = 1;
inline constexpr uint32_t kPcxHeaderColours = 16;
inline constexpr uint32_t kPcxLargestHeight = UINT16_MAX + 1;

// A byte with both top bits set is a count, and the next byte is repeated.
inline constexpr uint8_t kPcxRunMark = 0xC0;
inline constexpr uint8_t kPcxLongestRun = 0x3F;

// Before the palette of 256 colours that follows the pixels.
inline constexpr uint8_t kPcxPaletteMarker = 0x0C;
inline constexpr uint8_t kPcxSixBitPaletteMarker = 0x0A;

// The magic is followed by the images' offsets, and those by a 0.
inline constexpr uint32_t kDcxMagic = 987654321;

constexpr int64_t DcxEntryPosition(uint32_t index)
{
    return int64_t{sizeof(uint32_t)} * (int64_t{index} + 1);
}

constexpr int64_t DcxTableEnd(uint32_t pageCount)
{
    return DcxEntryPosition(pageCount + 1);
}

struct PcxHeader
{
    uint8_t manufacturer = 0;
    uint8_t version = 0;
    uint8_t encoding = 0;
    uint8_t bitsPerPixel = 0; // in one plane
    uint16_t xMin = 0;
    uint16_t yMin = 0;
    uint16_t xMax = 0;
    uint16_t yMax = 0;
    uint16_t xDpi = 0;
    uint16_t yDpi = 0;
    uint8_t colourMap[kPcxHeaderColours * 3]{};
    uint8_t reserved = 0;
    uint8_t planes = 0;
    uint16_t bytesPerLine = 0; // of one plane
    uint16_t paletteInfo = 0;
    uint8_t filler[58]{};

    uint32_t Width() const { return xMax - xMin + 1u; }
    uint32_t Height() const { return yMax - yMin + 1u; }
    uint32_t TotalBits() const { return uint32_t{planes} * bitsPerPixel; }

    // None for a layout that cannot be decoded.
    ImageType Type() const;
    PixelFormat Format() const;
};
static_assert(sizeof(PcxHeader) == 128);

// Where an image lies in its stream, from the header to the end of the palette.
struct PcxExtent
{
    int64_t position = 0;
    int64_t length = 0;
};

// Leaves the stream where it was.
ProbeVerdict Pcx_CheckHeader(CStream& stream, int64_t position);
