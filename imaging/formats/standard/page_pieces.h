// How a decoder that holds its whole picture hands it to a page: a band of the page's window at a time, and a row wider
// than the window a piece of columns at a time, since a lock for each of millions of rows, or one of a whole row of
// millions of columns, would cost more than the pixels.
#pragma once

#include "imaging/formats/standard/page_rows.h"

// Calls `fill(uint32_t y, uint32_t left, MutableByteSpan pixels)` with the pixels of row y from column `left` on, for
// the first `height` rows. Pieces start on whole bytes. A progress step for each row.
template <typename Fill>
ResultCode FillPageInPieces(PageInfo& info, uint32_t height, LockFlags flags, RowProgress& progress, Fill fill)
{
    if (!info.frame)
        return kFormatInvalidArgument;
    constexpr uint32_t kColumnsOfAByte = 8;
    CFrameBuffer& frame = *info.frame;
    const uint32_t width = frame.Width();
    // A band holds at least one row, so whether a row fits is told by the columns that one lock of a row takes.
    const uint32_t mostColumns = frame.MaxColumns(1);
    const bool wholeRows = mostColumns >= width;
    const uint32_t pieceColumns =
        wholeRows ? width : std::max(mostColumns / kColumnsOfAByte * kColumnsOfAByte, kColumnsOfAByte);
    const uint32_t rowsAtOnce = wholeRows ? std::max(frame.MaxRows(), 1U) : 1;

    MovingLock lock(frame, flags, pieceColumns, rowsAtOnce);
    for (uint32_t top = 0, rows = 0; top < height; top += rows)
    {
        rows = std::min(rowsAtOnce, height - top);
        for (uint32_t left = 0, columns = 0; left < width; left += columns)
        {
            columns = std::min(pieceColumns, width - left);
            RETURN_IF_FAILED(lock.MoveTo({static_cast<int32_t>(left), static_cast<int32_t>(top),
                                          static_cast<int32_t>(left + columns), static_cast<int32_t>(top + rows)}));
            const auto pieceBytes = static_cast<size_t>(PackedBytes(columns, frame.BitsPerPixel()));
            for (uint32_t y = 0; y < rows; ++y)
                fill(top + y, left, MutableByteSpan(lock.Row(y), pieceBytes));
        }
        RETURN_IF_FAILED(progress.Step(rows));
    }
    return lock.Unlock();
}
