// How the standard formats walk the rows of a page, with their locks and progress reports.
#pragma once

#include "foundation/checked.h"
#include "imaging/formats/standard/results.h"
#include "imaging/pixels/rows.h"
#include "imaging/registry/format_plugin.h"
#include "imaging/row_pieces.h"

// The progress of one operation on a page, with a cancel in this plug-in's own code.
class RowProgress
{
public:
    // Reports every `step` units.
    RowProgress(ProgressRecord& record, uint64_t total, uint32_t step)
        : m_progress(record, ClampToUInt32(static_cast<int64_t>(total)), step)
    {
    }

    // For `passes` walks over the page; reports as rarely as Progress_BeginRows does.
    RowProgress(ProgressRecord& record, const PageInfo& info, uint32_t passes = 1)
        : m_progress(record, info.Bounds(), passes)
    {
    }

    // Fails when the caller cancels.
    ResultCode Step(uint32_t units = 1) { return Failed(m_progress.StepOrAbort(units)) ? kFormatAborted : kOk; }

    // For work that is finished whatever the caller answers.
    void Report(uint32_t units = 1) { m_progress.Step(units); }

private:
    ScopedProgress m_progress;
};

// Locks a row around `visit(MutableByteSpan row)`, which answers a ResultCode. The row is stored whatever that is.
template <typename Visit>
ResultCode VisitRow(PageInfo& info, uint32_t y, LockFlags flags, Visit&& visit)
{
    if (!info.frame)
        return kFormatInvalidArgument;
    ScopedFrameLock lock;
    RETURN_IF_FAILED(lock.LockRow(*info.frame, y, flags));
    const ResultCode result = visit(MutableByteSpan(lock.data, info.frame->RowBytes()));
    RETURN_IF_FAILED(lock.Unlock());
    return result;
}

// Visits the rows from the top, a progress step each, and stops at the first answer other than kOk: a warning too.
template <typename Visit>
ResultCode ForEachRow(PageInfo& info, LockFlags flags, RowProgress& progress, Visit&& visit)
{
    for (uint32_t y = 0; y < info.Height(); ++y)
    {
        if (const ResultCode result = VisitRow(info, y, flags, visit); result != kOk)
            return result;
        RETURN_IF_FAILED(progress.Step());
    }
    return kOk;
}

// As ForEachRow, with each row visited a piece at a time where it is wider than the page's window; a row that fits
// is one piece.
template <typename Visit>
ResultCode ForEachRowPiece(PageInfo& info, LockFlags flags, RowProgress& progress, Visit&& visit)
{
    if (!info.frame)
        return kFormatInvalidArgument;
    for (uint32_t y = 0; y < info.Height(); ++y)
    {
        if (const ResultCode result = VisitRowPieces(*info.frame, y, flags, visit); result != kOk)
            return result;
        RETURN_IF_FAILED(progress.Step());
    }
    return kOk;
}

// The page has pixels, and they are of this format and of the size that its header gives.
inline bool HoldsPixels(const PageInfo& info, PixelFormat format)
{
    return info.format == format && info.frame && info.frame->BitsPerPixel() == BitsPerPixel(format) &&
           info.frame->Width() == info.Width() && info.frame->Height() == info.Height();
}

// The page is the one that a reader described, with its pixels made.
inline bool HoldsPixels(const PageInfo& info, PixelFormat format, uint32_t width, uint32_t height)
{
    return HoldsPixels(info, format) && info.Width() == width && info.Height() == height;
}

// A source delivers the format that its page was prepared for, which must be the one that the writer expects.
inline bool CanFetchRows(const RowSource& rows, const PageInfo& info, PixelFormat format)
{
    return rows.read && info.format == format;
}

// Fills `row`, which is sized here, with the next row of a page that is being written.
inline ResultCode FetchRow(const RowSource& rows, const PageInfo& info, PixelFormat format, ByteBuffer& row)
{
    if (!CanFetchRows(rows, info, format))
        return kFormatInvalidArgument;
    RETURN_IF_FAILED(OutOfMemoryUnless(row.Resize(PackedBytes(info.Width(), BitsPerPixel(format)))));
    return rows(row.Data());
}
