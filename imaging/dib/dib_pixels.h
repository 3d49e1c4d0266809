// What the plain and the run-length decoder of bitmaps share.
#pragma once

#include "imaging/dib/dib_decoder.h"

// The 4-bit pixel `x` of packed data.
constexpr uint8_t NibbleAt(const uint8_t* bytes, uint32_t x)
{
    return x % 2 == 0 ? bytes[x / 2] >> 4 : bytes[x / 2] & 0x0F;
}

// Stores a palette index as pixel `x`: as it is, or as its colour where the layout asks for that.
inline void PutIndex(const DibLayout& layout, uint8_t* row, size_t x, uint8_t index)
{
    if (!layout.expandWithAlpha)
    {
        row[x] = index;
        return;
    }
    RgbQuad pixel = (*layout.palette)[index];
    pixel.reserved = *layout.expandWithAlpha;
    std::memcpy(row + x * sizeof(pixel), &pixel, sizeof(pixel));
}

// The layout has been checked against the frame buffer.
ResultCode DecodeDibRuns(const DibLayout& layout, CStream& stream, CFrameBuffer& frame, ProgressRecord& progress);
