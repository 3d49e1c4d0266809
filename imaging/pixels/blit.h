// Copying or blending a rectangle of one page into another, whose pixel format may differ.
#pragma once

#include "imaging/page_info.h"
#include "imaging/pixels/options.h"

// The source rectangle has the size of `rect`, which is the whole destination when null. What lies outside either page
// is left out. An indexed destination may gain palette entries.
using BlitRoutine = ResultCode (*)(PageInfo& destination, const PageInfo& source, const Rect* rect, int32_t sourceX,
                                   int32_t sourceY, PixelOpFlags flags, ProgressRecord& progress);

BlitRoutine SelectBlitRoutine(PixelFormat destination, PixelFormat& neededDestination, PixelFormat source,
                              PixelFormat& neededSource);

// Fills a page from one of the same format and palette. Unlike a blit, it keeps the indices of equal colours apart,
// of which one may be the transparent one.
ResultCode CopyPixelValues(PageInfo& destination, const PageInfo& source, int32_t sourceX, int32_t sourceY,
                           ProgressRecord& progress);

// The same pixels, in the destination and in the source.
struct BlitRects
{
    Rect destination;
    Rect source;
};

// Nothing when no pixel of the rectangle lies inside both pictures.
std::optional<BlitRects> ClipBlitRects(const Rect& destinationBounds, const Rect& sourceBounds, const Rect& rect,
                                       int32_t sourceX, int32_t sourceY);
