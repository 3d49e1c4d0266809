// How a reader stores a row that is wider than the page's window: a piece of columns at a time, each locked by itself,
// so that a picture of millions of columns and one row takes the memory of the window and not that of the row.
#pragma once

#include "foundation/bytes.h"
#include "foundation/checked.h"
#include "foundation/frame_buffers/frame_buffer.h"

#include <algorithm>

// Pieces of a multiple of these columns start on a whole byte at every depth, 1-bit pixels and the nibbles of a
// 4-bit file included.
inline constexpr uint32_t kByteAlignedColumns = 8;

// The columns of each lock of a row: the whole row where one lock of it fits the window, else the widest piece that
// the window allows that starts on a whole byte of the file's as well as of the page's.
inline uint32_t RowPieceColumns(const CFrameBuffer& frame)
{
    const uint32_t columns = frame.PieceColumns(frame.Width());
    if (columns == frame.Width())
        return columns;
    return std::max(columns / kByteAlignedColumns, 1U) * kByteAlignedColumns;
}

// The piece of row `y` that starts at column `left`, cut at the row's end.
inline Rect RowPieceAt(const CFrameBuffer& frame, uint32_t y, uint32_t left, uint32_t columns)
{
    const uint32_t right = left + std::min(columns, frame.Width() - left);
    return {static_cast<int32_t>(left), static_cast<int32_t>(y), static_cast<int32_t>(right),
            static_cast<int32_t>(y + 1)};
}

// A locked piece of a row: its bytes, and the columns that they hold from `left`.
struct LockedPiece
{
    MutableByteSpan bytes;
    uint32_t left = 0;
    uint32_t columns = 0;
};

// Locks row `y` a piece at a time around `visit(const LockedPiece&)`, which answers a ResultCode, and stops at the
// first answer other than kOk. Each piece is stored whatever its answer; those after it are not locked.
template <typename Visit>
ResultCode VisitRowPieces(CFrameBuffer& frame, uint32_t y, LockFlags flags, Visit&& visit)
{
    const uint32_t columns = RowPieceColumns(frame);
    ScopedFrameLock lock;
    for (uint32_t left = 0; left < frame.Width(); left += columns)
    {
        const Rect rect = RowPieceAt(frame, y, left, columns);
        RETURN_IF_FAILED(lock.LockRect(frame, rect, flags));
        const uint32_t width = RectWidth(rect);
        const auto bytes = static_cast<size_t>(PackedBytes(width, frame.BitsPerPixel()));
        const ResultCode result = visit(LockedPiece{MutableByteSpan(lock.data, bytes), left, width});
        RETURN_IF_FAILED(lock.Unlock());
        if (result != kOk)
            return result;
    }
    return kOk;
}
