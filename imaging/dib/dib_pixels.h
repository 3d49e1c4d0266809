// What the plain and the run-length decoder of bitmaps share.
#pragma once

#include "imaging/dib/dib_decoder.h"
#include "imaging/pixels/nibbles.h"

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
