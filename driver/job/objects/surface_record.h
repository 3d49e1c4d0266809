// One bitmap of a job, with the area of it that the drawing records use.
#pragma once

#include "driver/job/file/job_output.h"
#include "driver/job/objects/pixel_store.h"
#include "foundation/memory/containers.h"

class SurfaceRecord
{
public:
    // Throws std::bad_alloc.
    explicit SurfaceRecord(const CallerBitmap& bitmap);

    bool Equals(const CallerBitmap& bitmap);
    void MarkUsed(const RECTL& area);

    // Gives the pixels up at once, since the job file may need the disk space that they take.
    void WriteAndRelease(JobOutput& output);

private:
    RECTL StoredArea() const;
    void WriteRows(JobOutput& output, const RECTL& area);
    bool SwapsPixels() const;

    BitmapKey m_key;
    Vector<uint32_t> m_colours;
    PixelStore m_pixels;
    std::optional<RECTL> m_usedArea;
};
