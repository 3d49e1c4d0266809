// RLE8 and RLE4 data.
#include "foundation/checked.h"
#include "imaging/dib/dib_pixels.h"
#include "imaging/results.h"

namespace
{

class CBufferedInput
{
public:
    explicit CBufferedInput(CStream& stream) : m_stream(stream), m_buffer(kBufferBytes) {}

    bool HasBuffer() const { return static_cast<bool>(m_buffer); }

    // A read that failed, as opposed to data that ended.
    ResultCode Status() const { return m_status; }

    // The next `count` bytes; fewer at the end of the data.
    ByteSpan Take(uint32_t count)
    {
        if (m_unread.size() < count)
            Refill();
        const ByteSpan taken = m_unread.first(std::min<size_t>(count, m_unread.size()));
        m_unread = m_unread.subspan(taken.size());
        return taken;
    }

private:
    static constexpr uint32_t kBufferBytes = 0x10000;

    void Refill()
    {
        const size_t kept = m_unread.size();
        if (kept != 0)
            std::memmove(m_buffer.Data(), m_unread.data(), kept);
        const StreamResult read = m_stream.ReadSome({m_buffer.Data() + kept, kBufferBytes - kept});
        if (Failed(read))
            m_status = read.Code();
        m_unread = {m_buffer.Data(), kept + (Failed(read) ? 0 : read.Low())};
    }

    CStream& m_stream;
    CMemBlock m_buffer;
    ByteSpan m_unread;
    ResultCode m_status = kOk;
};

class CRunDecoder
{
public:
    CRunDecoder(const DibLayout& layout, CStream& stream, CFrameBuffer& frame, ProgressRecord& progress)
        : m_layout(layout), m_input(stream), m_frame(frame), m_progress(progress), m_rowsLeft(layout.rows)
    {
    }

    ResultCode Decode()
    {
        if (!m_input.HasBuffer())
            return kDibNotDecoded;
        RETURN_IF_FAILED(LockCurrentRow());
        while (m_rowsLeft != 0)
        {
            const ByteSpan pair = m_input.Take(2);
            if (pair.size() < 2 || (pair[0] == 0 && RleEscape{pair[1]} == RleEscape::EndOfBitmap))
                break;
            if (pair[0] != 0)
                PutRepeated(pair[0], pair[1]);
            else
                RETURN_IF_FAILED(FollowEscape(pair[1]));
        }
        RETURN_IF_FAILED(m_row.Unlock());
        return m_input.Status();
    }

private:
    bool HasNibbles() const { return m_layout.bitCount == 4; }

    // Pixels that no run covers keep their values, so the row is read too.
    ResultCode LockCurrentRow() { return m_row.LockRow(m_frame, m_rowsLeft - 1, LockFlags::ReadWrite); }

    ResultCode FollowEscape(uint8_t escape)
    {
        if (RleEscape{escape} == RleEscape::EndOfLine)
        {
            m_x = 0;
            return MoveUp(1);
        }
        if (RleEscape{escape} != RleEscape::Delta)
        {
            PutStored(escape);
            return kOk;
        }
        const ByteSpan delta = m_input.Take(2);
        if (delta.size() < 2)
            return kOk;
        m_x = std::min(m_x + delta[0], m_layout.width);
        return MoveUp(delta[1]);
    }

    ResultCode MoveUp(uint32_t rows)
    {
        if (rows == 0)
            return kOk;
        if (!Progress_Step(m_progress, rows))
            return kImgAborted;
        m_rowsLeft -= std::min(rows, m_rowsLeft);
        return m_rowsLeft == 0 ? kOk : LockCurrentRow();
    }

    void PutRepeated(uint32_t count, uint8_t value)
    {
        Dib_PutRun(count, [&](uint32_t i) { return HasNibbles() ? NibbleAt(&value, i % 2) : value; });
    }

    // The bytes are padded to a whole number of words.
    void PutStored(uint32_t count)
    {
        const ByteSpan bytes = m_input.Take(RoundUp(static_cast<uint32_t>(PackedBytes(count, m_layout.bitCount)), 2));
        Dib_PutRun(std::min(count, static_cast<uint32_t>(bytes.size()) * 8 / m_layout.bitCount),
                   [&](uint32_t i) { return HasNibbles() ? NibbleAt(bytes.data(), i) : bytes[i]; });
    }

    // A run is cut at the end of its row.
    template <typename IndexAt>
    void Dib_PutRun(uint32_t count, IndexAt indexAt)
    {
        count = std::min(count, m_layout.width - m_x);
        for (uint32_t i = 0; i < count; ++i)
            PutIndex(m_layout, m_row.data, m_x + i, indexAt(i));
        m_x += count;
    }

    const DibLayout m_layout;
    CBufferedInput m_input;
    CFrameBuffer& m_frame;
    ProgressRecord& m_progress;
    ScopedFrameLock m_row;
    uint32_t m_rowsLeft; // the current row and those above it
    uint32_t m_x = 0;
};

} // namespace

ResultCode DecodeDibRuns(const DibLayout& layout, CStream& stream, CFrameBuffer& frame, ProgressRecord& progress)
{
    return CRunDecoder(layout, stream, frame, progress).Decode();
}
