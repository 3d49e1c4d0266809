#include "imaging/rotate/flip.h"

#include "imaging/pixels/mono.h"
#include "imaging/pixels/rows.h"

namespace
{

using RowSpan = CFrameBuffer::RowSpan;

// Writes `count` pixels of one row from another run of as many, which it does not overlap.
using PixelCopier = void (*)(uint32_t bitsPerPixel, const uint8_t* source, uint8_t* destination, uint32_t count);

void CopyPixels(uint32_t bitsPerPixel, const uint8_t* source, uint8_t* destination, uint32_t count)
{
    std::memcpy(destination, source, static_cast<size_t>(PackedBytes(count, bitsPerPixel)));
}

void CopyPixelsMirrored(uint32_t bitsPerPixel, const uint8_t* source, uint8_t* destination, uint32_t count)
{
    if (bitsPerPixel == 1)
        return MirrorBitRow(source, destination, count);
    WithPixelSize(bitsPerPixel / 8, [=](auto size) mutable {
        for (const uint8_t* pixel = source + size_t{count} * size; pixel != source; destination += size)
        {
            pixel -= size;
            std::memcpy(destination, pixel, size);
        }
    });
}

// How rows or pieces of rows change places with their counterparts, through a buffer of one piece.
class Exchange
{
public:
    Exchange(const CFrameBuffer& frame, PixelCopier copy)
        : m_bitsPerPixel(frame.BitsPerPixel()), m_copy(copy), m_pieceColumns(frame.PieceColumns(frame.Width())),
          m_kept(static_cast<size_t>(PackedBytes(m_pieceColumns, m_bitsPerPixel)))
    {
    }

    bool IsReady() const { return static_cast<bool>(m_kept); }
    bool IsMirrored() const { return m_copy == CopyPixelsMirrored; }
    uint32_t PieceColumns() const { return m_pieceColumns; }

    void Swap(uint8_t* a, uint8_t* b, uint32_t count) const
    {
        CopyPixels(m_bitsPerPixel, a, m_kept.Data(), count);
        m_copy(m_bitsPerPixel, b, a, count);
        m_copy(m_bitsPerPixel, m_kept.Data(), b, count);
    }

    // A row in place: its own counterpart.
    void Turn(uint8_t* row, uint32_t count) const
    {
        CopyPixels(m_bitsPerPixel, row, m_kept.Data(), count);
        m_copy(m_bitsPerPixel, m_kept.Data(), row, count);
    }

private:
    uint32_t m_bitsPerPixel;
    PixelCopier m_copy;
    uint32_t m_pieceColumns;
    CMemBlock m_kept;
};

Rect PieceOfBand(uint32_t left, uint32_t top, uint32_t columns, uint32_t rows)
{
    return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + columns),
            static_cast<int32_t>(top + rows)};
}

RowSpan CommonRows(const RowSpan& a, const RowSpan& b)
{
    return {std::max(a.top, b.top), std::min(a.bottom, b.bottom)};
}

// Exchanges the rows of the upper half from `pairs.top` to `pairs.bottom` with their counterparts. Both halves are
// locked in bands, so that a frame in a file moves its window once a band and not once a row. A row wider than one
// lock should cover goes a piece at a time; mirrored, a piece changes places with the piece at the other end.
ResultCode ExchangePairs(CFrameBuffer& frame, RowSpan pairs, const Exchange& exchange, ScopedProgress& progress)
{
    const uint32_t width = frame.Width();
    const uint32_t height = frame.Height();
    const uint32_t pieceColumns = exchange.PieceColumns();
    const uint32_t bandRows =
        pieceColumns < width ? 1 : std::min(std::max(frame.MaxRows() / 2, 1u), pairs.bottom - pairs.top);
    MovingLock upper(frame, LockFlags::ReadWrite, pieceColumns, bandRows, MovingLock::Company::Paired);
    MovingLock lower(frame, LockFlags::ReadWrite, pieceColumns, bandRows, MovingLock::Company::Paired);
    for (uint32_t top = pairs.top; top < pairs.bottom; top += bandRows)
    {
        const uint32_t rows = std::min(bandRows, pairs.bottom - top);
        for (uint32_t first = 0; first < width; first += pieceColumns)
        {
            const uint32_t count = std::min(pieceColumns, width - first);
            const uint32_t counterpart = exchange.IsMirrored() ? width - first - count : first;
            RETURN_IF_FAILED(upper.MoveTo(PieceOfBand(first, top, count, rows)));
            RETURN_IF_FAILED(lower.MoveTo(PieceOfBand(counterpart, height - top - rows, count, rows)));
            for (uint32_t y = 0; y < rows; ++y)
                exchange.Swap(upper.Row(y), lower.Row(rows - 1 - y), count);
            RETURN_IF_FAILED(upper.Unlock());
            RETURN_IF_FAILED(lower.Unlock());
        }
        progress.Step(rows);
    }
    return kOk;
}

// Mirrors one row in place. A row wider than one lock should cover exchanges pieces from both ends, which meet in the
// middle; the middle pixel of an odd width is its own counterpart.
ResultCode MirrorRow(CFrameBuffer& frame, uint32_t y, const Exchange& exchange)
{
    const uint32_t pieceColumns = exchange.PieceColumns();
    if (pieceColumns >= frame.Width())
    {
        MovingLock row(frame, LockFlags::ReadWrite);
        RETURN_IF_FAILED(row.MoveToRow(y));
        exchange.Turn(row.data, frame.Width());
        return row.Unlock();
    }
    MovingLock left(frame, LockFlags::ReadWrite, pieceColumns);
    MovingLock right(frame, LockFlags::ReadWrite, pieceColumns);
    for (uint32_t first = 0, end = frame.Width(); end - first >= 2;)
    {
        const uint32_t count = std::min(pieceColumns, (end - first) / 2);
        RETURN_IF_FAILED(left.MoveTo(PieceOfBand(first, y, count, 1)));
        RETURN_IF_FAILED(right.MoveTo(PieceOfBand(end - count, y, count, 1)));
        exchange.Swap(left.data, right.data, count);
        RETURN_IF_FAILED(left.Unlock());
        RETURN_IF_FAILED(right.Unlock());
        first += count;
        end -= count;
    }
    return kOk;
}

// Exchanges each row of the upper half with its counterpart; the middle row of an odd height is its own. Only the
// pairs that data reached are exchanged, since blank rows stay blank, and the rows that the data leaves are then
// cleared, which a frame in a file does without writing them; so a picture of millions of declared rows costs only
// the rows that were written.
ResultCode ExchangeRows(CFrameBuffer& frame, PixelCopier copy, ProgressRecord& record)
{
    const Exchange exchange(frame, copy);
    if (!exchange.IsReady())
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
            RETURN_IF_FAILED(ExchangePairs(frame, pairs, exchange, progress));
    }
    // Flipped, the middle row stays where it is.
    const uint32_t middle = height / 2;
    if (height % 2 != 0 && written.top <= middle && middle < written.bottom && exchange.IsMirrored())
        RETURN_IF_FAILED(MirrorRow(frame, middle, exchange));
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
    // A column is its own mirror image, so a picture of one column, however tall, is left as it is.
    if (frame.Width() < 2)
        return kOk;
    const Exchange exchange(frame, CopyPixelsMirrored);
    if (!exchange.IsReady())
        return kImgOutOfMemory;
    const Rect written = WrittenBoundsOf(frame);
    if (exchange.PieceColumns() >= frame.Width())
    {
        return ForEachRow(frame, written, LockFlags::ReadWrite, progress, OnCancel::GoOn,
                          [&](const RowPiece& row) { exchange.Turn(row.data, row.count); });
    }
    ScopedProgress report(progress, written);
    for (int32_t y = written.top; y < written.bottom; ++y)
    {
        RETURN_IF_FAILED(MirrorRow(frame, static_cast<uint32_t>(y), exchange));
        report.Step();
    }
    return kOk;
}

ResultCode FlipRows(CFrameBuffer& frame, ProgressRecord& progress)
{
    return ExchangeRows(frame, CopyPixels, progress);
}

ResultCode Rotate180(CFrameBuffer& frame, ProgressRecord& progress)
{
    return ExchangeRows(frame, CopyPixelsMirrored, progress);
}
