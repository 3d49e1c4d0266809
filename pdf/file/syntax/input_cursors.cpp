/*
 * Feeds the lexer from three kinds of source. Tell works back from the state that the latest Read
 * left behind, so it has to be asked before SetPosition or Skip moves the cursor.
 */
#include "pdf/file/syntax/input_cursors.h"

#include "pdf/objects/stream.h"

namespace
{

constexpr int64_t kLongestSkip = 65536;

} // namespace

Owned<PdfStreamCursor> PdfStreamCursor::OverClone(CStream& stream)
{
    Owned<CStream> clone = stream.Clone();
    return clone ? MakeOwned<PdfStreamCursor>(std::move(clone)) : nullptr;
}

ResultCode PdfStreamCursor::Read(MutableByteSpan buffer, uint32_t& count)
{
    count = 0;
    const StreamResult result = m_stream->ReadSome(buffer);
    RETURN_IF_FAILED(result);
    count = result.Low();
    return count != 0 ? kOk : kPdfEndOfData;
}

ResultCode PdfBlockCursor::Read(MutableByteSpan buffer, uint32_t& count)
{
    // Tell counts from the start of this run of bytes, which m_position no longer gives after the
    // read.
    m_lastRead = m_position;
    const ResultCode result = m_file.Read(m_position, buffer, count);
    return count != 0 ? kOk : result;
}

ResultCode PdfBlockCursor::SetPosition(int64_t position)
{
    m_lastRead = position;
    m_position = position;
    return kOk;
}

ResultCode PdfHandleCursor::Read(MutableByteSpan buffer, uint32_t& count)
{
    RETURN_IF_FAILED(m_handle.Read(buffer, count));
    m_delivered += count;
    return kOk;
}

ResultCode PdfHandleCursor::SetPosition(int64_t position)
{
    // A position is reached by starting over and skipping forward.
    m_handle.Rewind();
    m_delivered = 0;
    return Skip(position);
}

ResultCode PdfHandleCursor::Skip(int64_t distance)
{
    if (distance < 0)
        return kPdfInternalError;
    // A distance of 150000 goes in steps of 65536, 65536 and 18928 when each is skipped in full.
    while (distance > 0)
    {
        uint32_t count = 0;
        RETURN_IF_FAILED(m_handle.Skip(static_cast<uint32_t>(std::min(distance, kLongestSkip)), count));
        m_delivered += count;
        distance -= count;
    }
    return kOk;
}
