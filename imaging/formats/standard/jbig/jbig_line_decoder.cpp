#include "imaging/formats/standard/jbig/jbig_line_decoder.h"

#include "foundation/bytes.h"
#include "imaging/pixels/rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

extern "C"
{
#include <jbig85.h>
}

namespace
{

constexpr size_t kInputSize = 8192;
constexpr size_t kOrderByte = 18;
constexpr size_t kOptionsByte = 19;

// Lines of a few bytes come by the million: their progress is reported for this many bytes of them at a time, which
// keeps the call off each line and a cancel still near.
constexpr uint32_t kBytesPerProgressStep = 1 << 16;

// jbig-kit's answers carry the kind of error in their high bits and where it was found in the low four.
constexpr int kErrorKind = ~0x0F;

// The options that code the lowest layer. The others, and the order of layers and planes, speak of differential
// layers and further planes, of which there are none; jbig-kit's line decoder refuses any that are set, so its copy
// of the header has them cleared.
constexpr uint8_t kLowestLayerOptions = JBG_LRLTWO | JBG_VLENGTH | JBG_TPBON;

// Lines of up to this many bytes are copied at a constant size: a picture a few columns wide has them by the million,
// and any call would cost more than the line.
constexpr uint32_t kMostShortLineBytes = 8;

template <uint32_t kBytes = 1>
[[gnu::always_inline]] inline void CopyLine(uint8_t* target, const uint8_t* line, uint32_t bytes)
{
    if constexpr (kBytes > kMostShortLineBytes)
        CopyBytes(target, line, bytes);
    else if (bytes == kBytes)
        std::memcpy(target, line, kBytes);
    else
        CopyLine<kBytes + 1>(target, line, bytes);
}

// The template of two lines looks at the line above, that of three at the two above, beside the line it decodes.
constexpr uint32_t LinesKept(uint8_t options)
{
    return (options & JBG_LRLTWO) ? 2 : 3;
}

// Stores the lines as they come, which is from the top: into a band of the page that one lock of its window covers,
// which the window holds in place, or, where a row is wider than the window, a piece of the row a lock, all pieces
// sharing one buffer.
class LineSink
{
public:
    LineSink(CFrameBuffer& frame, RowProgress& progress)
        : m_frame(frame), m_progress(progress), m_pieceColumns(RowPieceColumns(frame)), m_rowBytes(frame.RowBytes()),
          m_bandRows(std::max(frame.MaxRows(), 1U)),
          m_rowsPerStep(std::max(kBytesPerProgressStep / std::max(frame.RowBytes(), 1U), 1U))
    {
        if (m_pieceColumns < frame.Width())
            m_pieces.emplace(frame, LockFlags::Write, m_pieceColumns);
    }

    // Called by the decoder for each finished line; an answer other than 0 interrupts it. A picture of millions of
    // lines of a byte or a few spends most of its time here, so a line of the band that the lock holds, with no
    // progress due, is stored in line, and anything else takes the longer way.
    static int TakeLine(const jbg85_dec_state*, unsigned char* line, size_t bytes, unsigned long y, void* sink)
    {
        auto& self = *static_cast<LineSink*>(sink);
        const auto row = static_cast<uint32_t>(y);
        const uint32_t inBand = row - self.m_bandTop; // beyond the band for a row above it too
        if (inBand < self.m_bandHeld && bytes >= self.m_rowBytes && row + 1 - self.m_rowsReported < self.m_rowsPerStep)
        {
            CopyLine(self.m_band.Row(inBand), line, self.m_rowBytes);
            self.m_rowsStored = row + 1;
            return 0;
        }
        self.m_failure = self.Store(ByteSpan(line, bytes), row);
        return Failed(self.m_failure) ? 1 : 0;
    }

    ResultCode Failure() const { return m_failure; }
    uint32_t RowsStored() const { return m_rowsStored; }

    // Rows of the last band that no line reached keep what the page held, since a band is locked in place or in a
    // buffer of its own, which starts blank.
    ResultCode Finish();

private:
    // Out of line, so that the way of most lines stays a few instructions.
    [[gnu::noinline]] ResultCode Store(ByteSpan line, uint32_t y);
    ResultCode StoreInPieces(ByteSpan line, uint32_t y);
    ResultCode MoveBand(uint32_t y);
    ResultCode ReportRows();

    CFrameBuffer& m_frame;
    RowProgress& m_progress;
    const uint32_t m_pieceColumns;
    const uint32_t m_rowBytes;
    const uint32_t m_bandRows;
    const uint32_t m_rowsPerStep;
    std::optional<MovingLock> m_pieces;
    ScopedFrameLock m_band;
    uint32_t m_bandTop = 0;
    uint32_t m_bandHeld = 0; // rows of the band that the lock holds, none where rows go in pieces
    uint32_t m_rowsStored = 0;
    uint32_t m_rowsReported = 0;
    ResultCode m_failure = kOk;
};

ResultCode LineSink::Store(ByteSpan line, uint32_t y)
{
    if (y >= m_frame.Height() || line.size() < m_rowBytes)
        return kFormatCorruptFile;
    if (m_pieces)
        RETURN_IF_FAILED(StoreInPieces(line, y));
    else
    {
        if (y < m_bandTop || y >= m_bandTop + m_bandHeld)
            RETURN_IF_FAILED(MoveBand(y));
        CopyLine(m_band.Row(y - m_bandTop), line.data(), m_rowBytes);
    }
    m_rowsStored = y + 1;
    return m_rowsStored - m_rowsReported < m_rowsPerStep ? kOk : ReportRows();
}

ResultCode LineSink::ReportRows()
{
    const uint32_t unreported = m_rowsStored - m_rowsReported;
    m_rowsReported = m_rowsStored;
    return m_progress.Step(unreported);
}

ResultCode LineSink::StoreInPieces(ByteSpan line, uint32_t y)
{
    for (uint32_t left = 0; left < m_frame.Width(); left += m_pieceColumns)
    {
        const Rect piece = RowPieceAt(m_frame, y, left, m_pieceColumns);
        RETURN_IF_FAILED(m_pieces->MoveTo(piece));
        std::memcpy(m_pieces->Row(0), line.data() + left / 8, static_cast<size_t>(PackedBytes(RectWidth(piece), 1)));
    }
    return kOk;
}

ResultCode LineSink::MoveBand(uint32_t y)
{
    const uint32_t rows = std::min(m_bandRows, m_frame.Height() - y);
    m_bandHeld = 0; // the lock holds nothing until it holds the new band
    RETURN_IF_FAILED(m_band.LockRect(
        m_frame, {0, static_cast<int32_t>(y), static_cast<int32_t>(m_frame.Width()), static_cast<int32_t>(y + rows)},
        LockFlags::Write));
    m_bandTop = y;
    m_bandHeld = rows;
    return kOk;
}

ResultCode LineSink::Finish()
{
    RETURN_IF_FAILED(m_band.Unlock());
    RETURN_IF_FAILED(m_pieces ? m_pieces->Unlock() : kOk);
    return ReportRows();
}

// Feeds the header and then the stream to the decoder until it has the whole picture, fails or is interrupted.
int Feed(jbg85_dec_state& state, MutableByteSpan header, CStream& stream, RowProgress& progress, ResultCode& failure)
{
    int status = jbg85_dec_in(&state, header.data(), header.size(), nullptr);

    std::array<uint8_t, kInputSize> buffer;
    MutableByteSpan unread;
    while (status == JBG_EAGAIN)
    {
        if (unread.empty())
        {
            const StreamResult read = stream.ReadSome(buffer);
            if (Failed(failure = read.Code()))
                return status;
            unread = MutableByteSpan(buffer).first(read.Low());
            // A picture whose height a later marker may still shorten is only known to be whole at the end.
            if (unread.empty())
                return jbg85_dec_end(&state);
        }
        size_t used = 0;
        status = jbg85_dec_in(&state, unread.data(), unread.size(), &used);
        unread = unread.subspan(used);
        if (Failed(failure = progress.Step(static_cast<uint32_t>(used))))
            return status;
    }
    failure = kOk;
    return status;
}

} // namespace

uint64_t JbigLineBytes(uint32_t width, uint8_t options)
{
    return PackedBytes(width, 1) * LinesKept(options);
}

ResultCode DecodeJbigLines(CStream& stream, std::span<const uint8_t, kJbigHeaderBytes> header, PageInfo& info,
                           RowProgress& progress, uint32_t& rowsStored)
{
    rowsStored = 0;
    if (!info.frame)
        return kFormatInvalidArgument;
    std::array<uint8_t, kJbigHeaderBytes> profile;
    std::copy(header.begin(), header.end(), profile.begin());
    profile[kOrderByte] = 0;
    profile[kOptionsByte] &= kLowestLayerOptions;

    const uint64_t lineBytes = JbigLineBytes(info.frame->Width(), profile[kOptionsByte]);
    CMemBlock lines(lineBytes);
    if (!lines)
        return kFormatOutOfMemory;
    LineSink sink(*info.frame, progress);
    jbg85_dec_state state;
    jbg85_dec_init(&state, lines.Data(), static_cast<size_t>(lineBytes), &LineSink::TakeLine, &sink);

    ResultCode failure = kOk;
    const int status = Feed(state, profile, stream, progress, failure);
    const ResultCode finished = sink.Finish();
    rowsStored = sink.RowsStored();
    RETURN_IF_FAILED(sink.Failure());
    RETURN_IF_FAILED(failure);
    RETURN_IF_FAILED(finished);
    switch (status)
    {
    case JBG_EOK:
        // A NEWLEN marker can make the picture shorter than the lines already stored.
        return rowsStored > jbg85_dec_getheight(&state)
                   ? info.frame->ClearRows(static_cast<uint32_t>(jbg85_dec_getheight(&state)), rowsStored)
                   : kOk;
    case JBG_EAGAIN:
        return kFormatCorruptFile;
    default:
        // Data that breaks the standard breaks it for the other decoder too, which checks the same things; only a
        // feature that this one lacks is worth the other's try.
        return (status & kErrorKind) == JBG_EIMPL ? kFormatUnsupportedFile : kFormatCorruptFile;
    }
}
