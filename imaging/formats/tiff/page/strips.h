// Where the strips or tiles of a page lie in the file and in the picture, and the progress over them.
#pragma once

#include "foundation/progress.h"
#include "foundation/rect.h"
#include "imaging/formats/tiff/structure/directory.h"

struct TiffStripEntry
{
    uint32_t offset;
    uint32_t byteCount;
    Rect rect; // clipped to the picture
};

struct TiffStripTable
{
    CArray<TiffStripEntry> entries; // plane by plane
    uint64_t perPlane = 0;          // as many as the picture needs; a damaged directory lists fewer
    uint32_t progressTotal = 0;
};

// For a parsed directory whose size a page can have. The table stays empty after a warning too.
ResultCode TiffDirectory_BuildStrips(const TiffDirectory& directory, TiffStripTable& strips);

// Two units for each row and strip, and four for the page.
inline constexpr uint32_t kTiffRowUnits = 2;
inline constexpr uint32_t kTiffStripUnits = 2;
inline constexpr uint32_t kTiffPageUnits = 4;

// With about a thousand reports at most.
void TiffBeginProgress(ProgressRecord& progress, uint32_t total);

inline ResultCode TiffStepProgress(ProgressRecord& progress, uint32_t units)
{
    return Progress_Step(progress, units) ? kOk : kTiffAborted;
}
