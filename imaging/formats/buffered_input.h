// Reads a stream from front to back in small pieces without a stream call for each.
#pragma once

#include "foundation/streams/stream.h"

#include <array>

// Starts at the stream's position and reads ahead, so nothing else may move the stream meanwhile. A stream that fails
// looks like one that has ended; Status() tells them apart.
class BufferedInput
{
public:
    static constexpr int32_t kEnd = -1;

    explicit BufferedInput(CStream& stream) : m_stream(stream) {}
    BufferedInput(const BufferedInput&) = delete;
    BufferedInput& operator=(const BufferedInput&) = delete;

    // The stream's first failure. The end of the data is none.
    ResultCode Status() const { return m_status; }
    int64_t Position() const { return m_stream.GetPosition() - static_cast<int64_t>(m_unread.size()); }
    int64_t Remaining() const { return m_stream.GetSize() - Position(); }

    // A byte, or kEnd.
    int32_t Peek() { return m_unread.empty() && !Refill() ? kEnd : m_unread.front(); }

    int32_t Byte()
    {
        const int32_t byte = Peek();
        if (byte != kEnd)
            m_unread = m_unread.subspan(1);
        return byte;
    }

    // Up to `limit` bytes without a copy, valid until the next call; empty at the end.
    ByteSpan Take(size_t limit);

    // Answers the bytes delivered, which are fewer than asked for only at the end.
    size_t Read(MutableByteSpan buffer);

    // Answers `truncated` when the data ends before the buffer is full.
    ResultCode ReadAll(MutableByteSpan buffer, ResultCode truncated);

    // These answer false, and stay where they were, when the place lies outside the stream.
    bool SeekTo(int64_t position);
    bool Skip(int64_t count) { return SeekTo(Position() + count); }

private:
    static constexpr size_t kBufferSize = 16384;

    bool Refill();

    CStream& m_stream;
    ResultCode m_status = kOk;
    ByteSpan m_unread;
    std::array<uint8_t, kBufferSize> m_buffer;
};
