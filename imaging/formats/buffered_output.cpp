/*
 * Collects small writes in one buffer, which goes to the stream when the next byte finds it full
 * or on Flush.
 */
#include "imaging/formats/buffered_output.h"

#include <algorithm>

void BufferedOutput::Bytes(ByteSpan bytes)
{
    while (!bytes.empty())
    {
        if (m_used == kBufferSize)
            Drain();
        const size_t count = std::min(bytes.size(), kBufferSize - m_used);
        std::copy_n(bytes.data(), count, m_buffer.data() + m_used);
        m_used += count;
        bytes = bytes.subspan(count);
    }
}

void BufferedOutput::Zeros(size_t count)
{
    for (; count != 0; --count)
        Byte(0);
}

ResultCode BufferedOutput::Flush()
{
    Drain();
    return m_status;
}

void BufferedOutput::Drain()
{
    if (m_used != 0 && Succeeded(m_status))
        m_status = m_stream.WriteBytes({m_buffer.data(), m_used}).Code();
    // Emptied after a failure too, so that later writes still find room.
    m_used = 0;
}
