#include "codecs/jpeg/libjpeg/source.h"

#include "codecs/jpeg/markers.h"

namespace jpeg
{

ByteSpan Source::Next()
{
    if (std::exchange(m_replay, false) && !m_header.IsEmpty())
        return m_header.Span();

    const ByteSpan bytes{m_buffer.data(), std::min(m_owner.Read(m_buffer), kBufferSize)};
    if (bytes.empty())
        return kEndOfImage;
    if (m_recording && !m_header.AppendRange(bytes))
        throw JpegError{kCodecOutOfMemory};
    return bytes;
}

void Source::BeginHeader(ByteSpan unread)
{
    // A strip may be padded behind its EOI, and the library wants SOI as the very first bytes.
    auto start = std::search(unread.begin(), unread.end(), std::begin(kStartOfImage), std::end(kStartOfImage));
    if (start == unread.end() && unread.size() == 1 && unread.front() == kStartOfImage[0])
        start = unread.begin();
    if (!m_header.Assign({start, unread.end()}))
        throw JpegError{kCodecOutOfMemory};
    m_recording = true;
    m_replay = true;
}

} // namespace jpeg
