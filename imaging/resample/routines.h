// The resampling routines behind SelectResizeRoutine, and the frame that they share.
#pragma once

#include "imaging/pixels/rows.h"
#include "imaging/resample/resize.h"

ResultCode ResizeNearest(const ResizeJob& job);
ResultCode ResizeNearestConvert(const ResizeJob& job);
ResultCode ResizeNearestMono(const ResizeJob& job);

// These also convert, where the formats differ.
ResultCode ResizeBox(const ResizeJob& job);
ResultCode ResizeCubic(const ResizeJob& job);

// The formats of a job whose destination is grey or true colour.
struct ResizePixelKinds
{
    explicit ResizePixelKinds(const ResizeJob& job);

    PixelFormat source;
    PixelFormat destination;
    PixelFormat working; // the channels that both have, which are the ones to filter
};

// The source pixels that a job touches, one row at a time. Rows and columns count from the first of them.
class CSourceRows
{
public:
    explicit CSourceRows(const ResizeJob& job);

    uint32_t Columns() const { return RectWidth(m_touched); }
    uint32_t Rows() const { return RectHeight(m_touched); }

    // Where column 0 lies in the first byte of a 1-bit row; 0 at other depths.
    uint32_t FirstBit() const { return static_cast<uint32_t>(m_touched.left - m_locked.left); }

    ResultCode MoveTo(uint32_t row);
    const uint8_t* Data() const { return m_lock.data; }

private:
    Rect m_touched;
    Rect m_locked;
    MovingLock m_lock;
    std::optional<uint32_t> m_row;
};

// For each destination row, `read(row)` takes what it needs from the source and may fail; then `write(pixels)` fills
// it.
template <typename Read, typename Write>
ResultCode ForEachDestinationRow(const ResizeJob& job, LockFlags flags, Read read, Write write)
{
    const Rect area = StartOnByte(job.destination, job.destinationRect);
    MovingLock lock(job.destination, flags, RectWidth(area));
    ScopedProgress progress(job.progress, RectHeight(area), 1);
    for (int32_t y = area.top; y < area.bottom; ++y)
    {
        RETURN_IF_FAILED(read(static_cast<uint32_t>(y - area.top)));
        RETURN_IF_FAILED(lock.MoveTo(RowOf(area, y)));
        write(lock.data);
        RETURN_IF_FAILED(lock.Unlock());
        RETURN_IF_FAILED(progress.StepOrAbort());
    }
    return kOk;
}
