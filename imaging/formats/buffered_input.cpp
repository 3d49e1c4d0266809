/*
 * Serves small reads from m_unread, a view of the bytes in m_buffer not yet handed out, and
 * refills the buffer when the view is empty. The stream itself stands behind the buffered bytes.
 */
#include "imaging/formats/buffered_input.h"

#include <algorithm>

ByteSpan BufferedInput::Take(size_t limit)
{
    if (limit == 0 || Peek() == kEnd)
        return {};
    // May be less than `limit` before the data ends, which is why Read loops.
    const ByteSpan taken = m_unread.first(std::min(limit, m_unread.size()));
    m_unread = m_unread.subspan(taken.size());
    return taken;
}

size_t BufferedInput::Read(MutableByteSpan buffer)
{
    size_t filled = 0;
    for (ByteSpan piece; !(piece = Take(buffer.size() - filled)).empty(); filled += piece.size())
        std::ranges::copy(piece, buffer.data() + filled);
    return filled;
}

ResultCode BufferedInput::ReadAll(MutableByteSpan buffer, ResultCode truncated)
{
    if (Read(buffer) == buffer.size())
        return kOk;
    return Failed(m_status) ? m_status : truncated;
}

bool BufferedInput::SeekTo(int64_t position)
{
    if (position < 0 || position > m_stream.GetSize() || Failed(m_status))
        return false;
    // Moving forward inside the buffered bytes only shortens the view. Going back always drops
    // them.
    if (position >= Position() && position <= m_stream.GetPosition())
    {
        m_unread = m_unread.subspan(static_cast<size_t>(position - Position()));
        return true;
    }
    m_unread = {};
    m_status = m_stream.SeekTo(position).Code();
    return Succeeded(m_status);
}

bool BufferedInput::Refill()
{
    if (Failed(m_status))
        return false;
    const StreamResult read = m_stream.ReadSome(m_buffer);
    m_status = read.Code();
    m_unread = ByteSpan(m_buffer).first(Failed(read) ? 0 : read.Low());
    return !m_unread.empty();
}
