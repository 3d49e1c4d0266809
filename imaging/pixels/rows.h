// How pixel routines walk a frame buffer, so that each works alike on memory and on a file.
#pragma once

#include "foundation/checked.h"
#include "foundation/frame_buffers/frame_buffer.h"
#include "foundation/progress.h"
#include "imaging/geometry.h"
#include "imaging/results.h"

#include <algorithm>

inline Rect BoundsOf(const CFrameBuffer& frame)
{
    return RectOfSize(frame.Width(), frame.Height());
}

// The whole rows that data reached. A pass that leaves blank rows blank need visit no others.
inline Rect WrittenBoundsOf(const CFrameBuffer& frame)
{
    const CFrameBuffer::RowSpan rows = frame.WrittenRows();
    return {0, static_cast<int32_t>(rows.top), static_cast<int32_t>(frame.Width()), static_cast<int32_t>(rows.bottom)};
}

// The part of the frame that a rectangle covers; null covers all.
inline Rect ClipToFrame(const CFrameBuffer& frame, const Rect* rect)
{
    return rect ? CommonPart(*rect, BoundsOf(frame)) : BoundsOf(frame);
}

// Widens a rectangle of a 1-bit frame to start on a byte: frame buffers differ in how they lock any other.
inline Rect StartOnByte(const CFrameBuffer& frame, Rect rect)
{
    if (frame.BitsPerPixel() == 1)
        rect.left -= rect.left % 8;
    return rect;
}

// One lock that moves over a frame buffer, with a buffer that all its places share where the frame needs one. A place
// that the frame can reach in place, as a file's window holds its rows, is locked there and copies nothing.
class MovingLock : public FrameBufLock
{
public:
    // A lock that another lock of the same frame keeps company, as in exchanging rows, keeps to its buffer: a window
    // held for one would leave the other to reach the file a row at a time.
    enum class Company
    {
        Alone,
        Paired,
    };

    // No place is larger than `maxWidth` by `maxRows`.
    MovingLock(CFrameBuffer& frame, LockFlags flags, uint32_t maxWidth, uint32_t maxRows = 1,
               Company company = Company::Alone);

    // For whole rows.
    MovingLock(CFrameBuffer& frame, LockFlags flags) : MovingLock(frame, flags, frame.Width()) {}

    MovingLock(const MovingLock&) = delete;
    MovingLock& operator=(const MovingLock&) = delete;
    ~MovingLock();

    // Both first unlock the last place.
    ResultCode MoveTo(const Rect& rect);
    ResultCode MoveToRow(uint32_t y) { return MoveTo(RowOf(BoundsOf(m_frame), static_cast<int32_t>(y))); }

    // Storing can fail, so a writer calls this after its last place.
    ResultCode Unlock();

private:
    CFrameBuffer& m_frame;
    LockFlags m_flags;
    CFrameBuffer::RowBuffer m_buffer;
    ResultCode m_bufferResult;
    uint8_t* m_bufferData = nullptr;
    int32_t m_bufferStride = 0;
    Company m_company;
    bool m_locked = false;
};

// Begins a report, and ends it with the scope.
class ScopedProgress
{
public:
    ScopedProgress(ProgressRecord& record, uint32_t total, uint32_t step) : m_record(record)
    {
        Progress_Begin(record, total, step);
    }

    // One unit for each row of the rectangle in each pass.
    ScopedProgress(ProgressRecord& record, const Rect& rows, uint32_t passes = 1) : m_record(record)
    {
        Progress_BeginRows(record, ClampToUInt32(int64_t{passes} * RectHeight(rows)), RectWidth(rows),
                           RectHeight(rows));
    }

    ScopedProgress(const ScopedProgress&) = delete;
    ScopedProgress& operator=(const ScopedProgress&) = delete;
    ~ScopedProgress() { Progress_End(m_record); }

    ResultCode StepOrAbort(uint32_t units = 1) { return Progress_Step(m_record, units) ? kOk : kImgAborted; }

    // For work that would leave a page in pieces if it were cut short.
    void Step(uint32_t units = 1) { Progress_Step(m_record, units); }

private:
    ProgressRecord& m_record;
};

enum class OnCancel
{
    Abort,
    GoOn,
};

// A run of neighbouring pixels of one row of a rectangle, as a pass is given it.
struct RowPiece
{
    uint8_t* data;
    uint32_t first; // the columns of the rectangle's row before it
    uint32_t count; // its pixels
};

// The columns from `first` for `count` of `rows` of the rectangle's rows from `y`.
inline Rect PieceOf(const Rect& rect, int32_t y, uint32_t first, uint32_t count, uint32_t rows = 1)
{
    const int32_t left = rect.left + static_cast<int32_t>(first);
    return {left, y, left + static_cast<int32_t>(count), y + static_cast<int32_t>(rows)};
}

// The rows of `width` pixels that a pass takes at a time: short rows a band of about a report's pixels, as far as the
// frame reaches them at once, since a lock and a report a row would cost more than the row. Wider rows go one by one.
inline uint32_t PassBandRows(const CFrameBuffer& frame, uint32_t width)
{
    const uint32_t reported = std::max(kPixelsPerRowReport / std::max(width, 1U), 1U);
    return std::clamp(frame.MaxRows(width), 1U, reported);
}

// Calls `body` with each row of a rectangle that lies inside the frame, top row first. A row wider than one lock
// should cover comes in pieces of columns, left first, each on whole bytes; short rows are locked a band at a time.
template <typename Body>
ResultCode ForEachRow(CFrameBuffer& frame, const Rect& rect, LockFlags flags, ProgressRecord& record, OnCancel onCancel,
                      Body body)
{
    if (HasNoPixels(rect))
        return kOk;
    const uint32_t width = RectWidth(rect);
    const uint32_t pieceColumns = frame.PieceColumns(width);
    const uint32_t bandRows = pieceColumns < width ? 1 : PassBandRows(frame, width);
    MovingLock piece(frame, flags, pieceColumns, bandRows);
    ScopedProgress progress(record, rect);
    for (int32_t y = rect.top, rows = 0; y < rect.bottom; y += rows)
    {
        rows = static_cast<int32_t>(std::min<int64_t>(bandRows, int64_t{rect.bottom} - y));
        for (uint32_t first = 0; first < width; first += pieceColumns)
        {
            const uint32_t count = std::min(pieceColumns, width - first);
            RETURN_IF_FAILED(piece.MoveTo(PieceOf(rect, y, first, count, static_cast<uint32_t>(rows))));
            for (int32_t row = 0; row < rows; ++row)
                body(RowPiece{piece.Row(static_cast<uint32_t>(row)), first, count});
            RETURN_IF_FAILED(piece.Unlock());
        }
        if (Failed(progress.StepOrAbort(static_cast<uint32_t>(rows))) && onCancel == OnCancel::Abort)
            return kImgAborted;
    }
    return kOk;
}

// Calls `body` with the size of a pixel, 1 to 4 bytes, as a compile-time constant.
template <typename Body>
auto WithPixelSize(uint32_t bytes, Body body)
{
    switch (bytes)
    {
    case 1:
        return body(std::integral_constant<uint32_t, 1>{});
    case 2:
        return body(std::integral_constant<uint32_t, 2>{});
    case 3:
        return body(std::integral_constant<uint32_t, 3>{});
    default:
        return body(std::integral_constant<uint32_t, 4>{});
    }
}
