#include "imaging/rotate/flip.h"

#include "imaging/pixels/mono.h"
#include "imaging/pixels/rows.h"

namespace
{

Rect BandOf(const CFrameBuffer& frame, uint32_t top, uint32_t rows)
{
    return {0, static_cast<int32_t>(top), static_cast<int32_t>(frame.Width()), static_cast<int32_t>(top + rows)};
}

// Writes one whole row of the frame from another, which it does not overlap.
using RowCopier = void (*)(const CFrameBuffer& frame, const uint8_t* source, uint8_t* destination);

void CopyRow(const CFrameBuffer& frame, const uint8_t* source, uint8_t* destination)
{
    std::memcpy(destination, source, frame.RowBytes());
}

void CopyRowMirrored(const CFrameBuffer& frame, const uint8_t* source, uint8_t* destination)
{
    if (frame.BitsPerPixel() == 1)
        return MirrorBitRow(source, destination, frame.Width());
    WithPixelSize(frame.BitsPerPixel() / 8, [=, &frame](auto size) mutable {
        for (const uint8_t* pixel = source + frame.RowBytes(); pixel != source; destination += size)
        {
            pixel -= size;
            std::memcpy(destination, pixel, size);
        }
    });
}

// Exchanges each row of the upper half with its counterpart; the middle row of an odd height is its own. Both halves
// are locked in bands, so that a frame in a file moves its window once a band and not once a row.
ResultCode ExchangeRows(CFrameBuffer& frame, RowCopier copy, ProgressRecord& record)
{
    const CMemBlock kept(frame.RowBytes());
    if (!kept)
        return kImgOutOfMemory;
    const uint32_t height = frame.Height();
    const uint32_t pairs = height / 2;
    const uint32_t bandRows = std::max(frame.MaxRows() / 2, 1u);
    MovingLock upper(frame, LockFlags::ReadWrite, frame.Width(), bandRows);
    MovingLock lower(frame, LockFlags::ReadWrite, frame.Width(), bandRows);
    ScopedProgress progress(record, RectOfSize(frame.Width(), pairs));
    for (uint32_t top = 0; top < pairs; top += bandRows)
    {
        const uint32_t rows = std::min(bandRows, pairs - top);
        RETURN_IF_FAILED(upper.MoveTo(BandOf(frame, top, rows)));
        RETURN_IF_FAILED(lower.MoveTo(BandOf(frame, height - top - rows, rows)));
        for (uint32_t y = 0; y < rows; ++y)
        {
            uint8_t* const above = upper.Row(y);
            uint8_t* const below = lower.Row(rows - 1 - y);
            CopyRow(frame, above, kept.Data());
            copy(frame, below, above);
            copy(frame, kept.Data(), below);
        }
        RETURN_IF_FAILED(upper.Unlock());
        RETURN_IF_FAILED(lower.Unlock());
        progress.Step(rows);
    }
    if (height % 2 == 0)
        return kOk;
    RETURN_IF_FAILED(upper.MoveToRow(pairs));
    CopyRow(frame, upper.data, kept.Data());
    copy(frame, kept.Data(), upper.data);
    return upper.Unlock();
}

} // namespace

FlipRoutine SelectFlipRoutine(PixelFormat format, PixelFormat& needed, bool vertical)
{
    needed = IsRaster(format) ? format : PixelFormat::Bgra32;
    if (needed != format)
        return nullptr;
    return vertical ? FlipRows : MirrorRows;
}

ResultCode MirrorRows(CFrameBuffer& frame, ProgressRecord& progress)
{
    const CMemBlock kept(frame.RowBytes());
    if (!kept)
        return kImgOutOfMemory;
    return ForEachRow(frame, BoundsOf(frame), LockFlags::ReadWrite, progress, OnCancel::GoOn, [&](uint8_t* row) {
        CopyRow(frame, row, kept.Data());
        CopyRowMirrored(frame, kept.Data(), row);
    });
}

ResultCode FlipRows(CFrameBuffer& frame, ProgressRecord& progress)
{
    return ExchangeRows(frame, CopyRow, progress);
}

ResultCode Rotate180(CFrameBuffer& frame, ProgressRecord& progress)
{
    return ExchangeRows(frame, CopyRowMirrored, progress);
}
