// What all row converters have in common, and those that need little more than moving bytes. A converter writes the
// colours of its pixels and leaves their alpha byte alone.
#pragma once

#include "foundation/bytes.h"
#include "imaging/colour.h"

struct YCbCrTables;
class DngRawState;

// Chunky and planar rows differ only in their steps, which are in bytes.
struct TiffRowLayout
{
    uint32_t sourceStep = 0; // from a pixel, or a block of them, to the next
    uint32_t sampleStep = 0; // from one of its samples to the next
    uint32_t significantByte = 0;
    bool bigEndian = false;
    uint32_t targetStep = 0;
    uint32_t targetBits = 0;
    const YCbCrTables* ycbcr = nullptr;
    const DngRawState* dng = nullptr;

    uint8_t Byte(const uint8_t* pixel, uint32_t sample) const { return pixel[sample * sampleStep + significantByte]; }

    uint16_t Word(const uint8_t* pixel, uint32_t sample) const
    {
        const uint8_t* bytes = pixel + sample * sampleStep;
        return bigEndian ? LoadBe<uint16_t>(bytes) : LoadLe<uint16_t>(bytes);
    }
};

struct TiffRow
{
    uint8_t* target;
    const uint8_t* source;
    uint32_t count;
    uint32_t left; // in the page
    uint32_t top;
};

using TiffConverter = void (*)(const TiffRow& row, const TiffRowLayout& layout);

// Truncates. What is not a number gives 0.
constexpr uint8_t TiffLevel(double level)
{
    return level >= UINT8_MAX ? UINT8_MAX : level > 0 ? static_cast<uint8_t>(level) : 0;
}

inline void TiffStoreBgr(uint8_t* target, RgbQuad colour)
{
    target[0] = colour.blue;
    target[1] = colour.green;
    target[2] = colour.red;
}

// Stores `colourOf(source pixel)`, an RgbQuad, for each pixel from left to right.
template <typename ColourOf>
void TiffConvertColours(TiffRow row, const TiffRowLayout& layout, ColourOf colourOf)
{
    const uint32_t sourceStep = layout.sourceStep;
    const uint32_t targetStep = layout.targetStep;
    for (; row.count != 0; --row.count, row.source += sourceStep, row.target += targetStep)
        TiffStoreBgr(row.target, colourOf(row.source));
}

// Takes the significant byte of the sample at `sourceOffset` in each pixel.
void TiffCopySample(TiffRow row, const TiffRowLayout& layout, uint32_t sourceOffset, uint32_t targetOffset);

void TiffConvert_Copy(const TiffRow& row, const TiffRowLayout& layout);
void TiffConvert_GreyNibbles(const TiffRow& row, const TiffRowLayout& layout);
void TiffConvert_PaletteNibbles(const TiffRow& row, const TiffRowLayout& layout);
void TiffConvert_Grey(const TiffRow& row, const TiffRowLayout& layout);

// The only one that gives red, green, blue instead of the page's order.
void TiffConvert_Rgb(const TiffRow& row, const TiffRowLayout& layout);
void TiffConvert_CmykBytes(const TiffRow& row, const TiffRowLayout& layout);
void TiffConvert_CmykWords(const TiffRow& row, const TiffRowLayout& layout);
