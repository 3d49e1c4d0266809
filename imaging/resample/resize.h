// Resampling of a rectangle of one frame buffer into a rectangle of another.
#pragma once

#include "imaging/page_info.h"
#include "imaging/pixels/options.h"

// Both rectangles lie inside their frame buffers and are not empty.
struct ResizeJob
{
    CFrameBuffer& source;
    SubPixelRect sourceRect;
    const Palette* sourcePalette; // of a Mono or Indexed source; null otherwise
    CFrameBuffer& destination;
    Rect destinationRect;
    ProgressRecord& progress;
};

using ResizeRoutine = ResultCode (*)(const ResizeJob& job);

// Null when the pair of formats cannot be resampled with the filter; the outputs then name a pair that can.
ResizeRoutine SelectResizeRoutine(PixelFormat source, PixelFormat& neededSource, PixelFormat destination,
                                  PixelFormat& neededDestination, ResizeFilter filter);

// The whole pixels that a rectangle covers some part of.
Rect PixelsTouched(const SubPixelRect& rect);

// What ResizeJob::sourcePalette is for a page.
inline const Palette* PaletteIfIndexed(const PageInfo& page)
{
    return IsIndexed(page.format) ? &page.palette : nullptr;
}
