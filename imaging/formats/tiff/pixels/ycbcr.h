// YCbCr pixels (TIFF 6.0 section 21), as far as each row holds its own chroma.
#pragma once

#include "imaging/formats/tiff/pixels/converters.h"
#include "imaging/formats/tiff/structure/directory.h"

struct YCbCrSubsampling
{
    uint32_t horizontal = 2;
    uint32_t vertical = 2;
};

// The standard's default, unless the tag holds two valid factors.
YCbCrSubsampling TiffSubsamplingOf(const TiffDirectory& directory);

// The codes that stand for no signal and for the full one (TIFF 6.0 section 20).
struct YCbCrRange
{
    double zero;
    double full;

    bool operator==(const YCbCrRange&) const = default;
};

using YCbCrRanges = std::array<YCbCrRange, 3>; // Y, Cb and Cr

// Old-style JPEG data is not bound to JFIF's full range, and may leave head room as video does. Nothing for any other
// page, and for ranges that make no sense.
std::optional<YCbCrRanges> TiffOldJpegRangesOf(const TiffDirectory& directory);

struct YCbCrTables
{
    using Table = std::array<int32_t, 256>;

    // Refuses vertical subsampling, and coefficients that describe no colour space.
    ResultCode Setup(const TiffDirectory& directory);

    // A block is its luma values, then Cb and Cr.
    uint32_t BlockBytes() const { return blockWidth + 2; }
    uint64_t RowBytes(uint32_t width) const { return uint64_t{DivideRoundingUp(width, blockWidth)} * BlockBytes(); }

    uint32_t blockWidth = 1;
    Table luma;
    Table crToRed;
    Table cbToBlue;
    Table crToGreen; // these two in 16.16 fixed point
    Table cbToGreen;
};

void TiffConvert_YCbCr(const TiffRow& row, const TiffRowLayout& layout);
