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

using RowSpan = CFrameBuffer::RowSpan;

RowSpan CommonRows(const RowSpan& a, const RowSpan& b)
{
    return {std::max(a.top, b.top), std::min(a.bottom, b.bottom)};
}

// Exchanges the rows of the upper half from `pairs.top` to `pairs.bottom` with their counterparts. Both halves are
// locked in bands, so that a frame in a file moves its window once a band and not once a row.
ResultCode ExchangePairs(CFrameBuffer& frame, RowSpan pairs, RowCopier copy, const CMemBlock& kept,
                         ScopedProgress& progress)
{
    const uint32_t height = frame.Height();
    const uint32_t bandRows = std::min(std::max(frame.MaxRows() / 2, 1u), pairs.bottom - pairs.top);
    MovingLock upper(frame, LockFlags::ReadWrite, frame.Width(), bandRows);
    MovingLock lower(frame, LockFlags::ReadWrite, frame.Width(), bandRows);
    for (uint32_t top = pairs.top; top < pairs.bottom; top += bandRows)
    {
        const uint32_t rows = std::min(bandRows, pairs.bottom - top);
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
    return kOk;
}

// Exchanges each row of the upper half with its counterpart; the middle row of an odd height is its own. Only the
// pairs that data reached are exchanged, since blank rows stay blank, and the rows that the data leaves are then
// cleared, which a frame in a file does without writing them; so a picture of millions of declared rows costs only
// the rows that were written.
ResultCode ExchangeRows(CFrameBuffer& frame, RowCopier copy, ProgressRecord& record)
{
    const CMemBlock kept(frame.RowBytes());
    if (!kept)
        return kImgOutOfMemory;
    const uint32_t height = frame.Height();
    const RowSpan upperHalf{0, height / 2};
    const RowSpan written = frame.WrittenRows();
    if (written.IsEmpty())
        return kOk;
    const RowSpan moved{height - written.bottom, height - written.top};
    RowSpan first = CommonRows(written, upperHalf);
    RowSpan second = CommonRows(moved, upperHalf);
    if (first.IsEmpty() || (!second.IsEmpty() && second.top < first.top))
        std::swap(first, second);
    if (!second.IsEmpty() && second.top <= first.bottom)
        first.bottom = std::max(first.bottom, std::exchange(second, RowSpan{}).bottom);

    const auto pairsIn = [](const RowSpan& span) { return span.IsEmpty() ? 0 : span.bottom - span.top; };
    ScopedProgress progress(record, RectOfSize(frame.Width(), pairsIn(first) + pairsIn(second)));
    for (const RowSpan& pairs : {first, second})
    {
        if (!pairs.IsEmpty())
            RETURN_IF_FAILED(ExchangePairs(frame, pairs, copy, kept, progress));
    }
    const uint32_t middle = height / 2;
    if (height % 2 != 0 && written.top <= middle && middle < written.bottom)
    {
        MovingLock row(frame, LockFlags::ReadWrite);
        RETURN_IF_FAILED(row.MoveToRow(middle));
        CopyRow(frame, row.data, kept.Data());
        copy(frame, kept.Data(), row.data);
        RETURN_IF_FAILED(row.Unlock());
    }
    RETURN_IF_FAILED(frame.ClearRows(written.top, std::min(written.bottom, moved.top)));
    return frame.ClearRows(std::max(written.top, moved.bottom), written.bottom);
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
    return ForEachRow(frame, WrittenBoundsOf(frame), LockFlags::ReadWrite, progress, OnCancel::GoOn, [&](uint8_t* row) {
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
