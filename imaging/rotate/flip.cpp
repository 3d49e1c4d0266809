#include "imaging/rotate/flip.h"

#include "imaging/pixels/mono.h"
#include "imaging/pixels/rows.h"

namespace
{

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

// Exchanges each row of the upper half with its counterpart; the middle row of an odd height is its own.
ResultCode ExchangeRows(CFrameBuffer& frame, RowCopier copy, ProgressRecord& record)
{
    const CMemBlock kept(frame.RowBytes());
    if (!kept)
        return kImgOutOfMemory;
    MovingLock upper(frame, LockFlags::ReadWrite);
    MovingLock lower(frame, LockFlags::ReadWrite);
    const uint32_t pairs = frame.Height() / 2;
    ScopedProgress progress(record, RectOfSize(frame.Width(), pairs));
    for (uint32_t y = 0; y < frame.Height() - pairs; ++y)
    {
        RETURN_IF_FAILED(upper.MoveToRow(y));
        CopyRow(frame, upper.data, kept.Data());
        if (y < pairs)
        {
            RETURN_IF_FAILED(lower.MoveToRow(frame.Height() - 1 - y));
            copy(frame, lower.data, upper.data);
        }
        copy(frame, kept.Data(), y < pairs ? lower.data : upper.data);
        RETURN_IF_FAILED(lower.Unlock());
        progress.Step();
    }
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
