// RLE8 and RLE4 data.
#include "foundation/checked.h"
#include "imaging/dib/dib_pixels.h"
#include "imaging/formats/buffered_input.h"
#include "imaging/results.h"
#include "imaging/row_pieces.h"

namespace
{

class CRunDecoder
{
public:
    CRunDecoder(const DibLayout& layout, CStream& stream, CFrameBuffer& frame, ProgressRecord& progress)
        : m_layout(layout), m_input(stream), m_frame(frame), m_progress(progress), m_rowsLeft(layout.rows),
          m_pieceColumns(RowPieceColumns(frame))
    {
    }

    ResultCode Decode()
    {
        bool endedEarly = false;
        while (m_rowsLeft != 0)
        {
            const int32_t count = m_input.Byte();
            const int32_t value = m_input.Byte();
            if (count == 0 && value == ToUnderlying(RleEscape::EndOfBitmap))
                break;
            if (value == BufferedInput::kEnd)
            {
                endedEarly = HasPixelsToCome();
                break;
            }
            if (count != 0)
                RETURN_IF_FAILED(PutRepeated(count, static_cast<uint8_t>(value)));
            else
                RETURN_IF_FAILED(FollowEscape(static_cast<uint8_t>(value)));
        }
        RETURN_IF_FAILED(UnlockPiece());
        RETURN_IF_FAILED(m_input.Status());
        return endedEarly ? kDibEndedEarly : kOk;
    }

private:
    bool HasNibbles() const { return m_layout.bitCount == 4; }

    // Some writers end the last row with its pixels, and neither its end of line nor the end of the bitmap.
    bool HasPixelsToCome() const { return m_rowsLeft > 1 || m_x < m_layout.width; }

    // The piece of the current row that holds column `x`: the whole row where it fits the page's window. Pieces are
    // locked only where runs reach, and pixels that no run covers keep their values, so each piece is read too.
    ResultCode LockPieceAt(uint32_t x)
    {
        if (m_holdsPiece && x >= m_pieceLeft && x - m_pieceLeft < m_row.width)
            return kOk;
        m_holdsPiece = false;
        m_pieceLeft = x - x % m_pieceColumns;
        RETURN_IF_FAILED(m_row.LockRect(m_frame, RowPieceAt(m_frame, m_rowsLeft - 1, m_pieceLeft, m_pieceColumns),
                                        LockFlags::ReadWrite));
        m_holdsPiece = true;
        return kOk;
    }

    ResultCode UnlockPiece()
    {
        m_holdsPiece = false;
        return m_row.Unlock();
    }

    ResultCode FollowEscape(uint8_t escape)
    {
        if (RleEscape{escape} == RleEscape::EndOfLine)
        {
            m_x = 0;
            return MoveUp(1);
        }
        if (RleEscape{escape} != RleEscape::Delta)
            return PutStored(escape);
        const int32_t right = m_input.Byte();
        const int32_t up = m_input.Byte();
        if (up == BufferedInput::kEnd)
            return kOk;
        m_x = std::min(m_x + right, m_layout.width);
        return MoveUp(up);
    }

    ResultCode MoveUp(uint32_t rows)
    {
        if (rows == 0)
            return kOk;
        if (!Progress_Step(m_progress, rows))
            return kImgAborted;
        m_rowsLeft -= std::min(rows, m_rowsLeft);
        return UnlockPiece();
    }

    ResultCode PutRepeated(uint32_t count, uint8_t value)
    {
        return Dib_PutRun(count, [&](uint32_t i) { return HasNibbles() ? NibbleAt(&value, i % 2) : value; });
    }

    // The bytes are padded to a whole number of words.
    ResultCode PutStored(uint32_t count)
    {
        std::array<uint8_t, UINT8_MAX + 1> bytes;
        const auto padded = static_cast<size_t>(RoundUp(PackedBytes(count, m_layout.bitCount), 2));
        const auto delivered = static_cast<uint32_t>(m_input.Read(std::span(bytes).first(padded)));
        return Dib_PutRun(std::min(count, delivered * 8 / m_layout.bitCount),
                          [&](uint32_t i) { return HasNibbles() ? NibbleAt(bytes.data(), i) : bytes[i]; });
    }

    // A run is cut at the end of its row, and may cross from one piece of it into the next.
    template <typename IndexAt>
    ResultCode Dib_PutRun(uint32_t count, IndexAt indexAt)
    {
        count = std::min(count, m_layout.width - m_x);
        for (uint32_t i = 0; i < count;)
        {
            RETURN_IF_FAILED(LockPieceAt(m_x + i));
            const uint32_t end = std::min(count, m_pieceLeft + m_row.width - m_x);
            for (; i < end; ++i)
                PutIndex(m_layout, m_row.data, m_x + i - m_pieceLeft, indexAt(i));
        }
        m_x += count;
        return kOk;
    }

    const DibLayout m_layout;
    BufferedInput m_input;
    CFrameBuffer& m_frame;
    ProgressRecord& m_progress;
    ScopedFrameLock m_row; // a piece of the current row, once a run has reached it
    uint32_t m_rowsLeft;   // the current row and those above it
    uint32_t m_x = 0;
    const uint32_t m_pieceColumns;
    uint32_t m_pieceLeft = 0;
    bool m_holdsPiece = false;
};

} // namespace

ResultCode DecodeDibRuns(const DibLayout& layout, CStream& stream, CFrameBuffer& frame, ProgressRecord& progress)
{
    return CRunDecoder(layout, stream, frame, progress).Decode();
}
