// Writes a stream in small pieces without a stream call for each.
#pragma once

#include "foundation/streams/stream.h"

#include <array>

// The stream's first failure is remembered and ends all writing, so a writer may ask for Status() once a row. What is
// still buffered is lost unless Flush is called.
class BufferedOutput
{
public:
    explicit BufferedOutput(CStream& stream) : m_stream(stream) {}
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    ResultCode Status() const { return m_status; }
    int64_t Position() const { return m_stream.GetPosition() + static_cast<int64_t>(m_used); }

    void Byte(uint8_t value)
    {
        if (m_used == kBufferSize)
            Drain();
        m_buffer[m_used++] = value;
    }

    void Bytes(ByteSpan bytes);
    void Zeros(size_t count);

    template <std::integral T>
    void Le(std::type_identity_t<T> value)
    {
        Bytes(BytesOf(value));
    }

    template <std::integral T>
    void Be(std::type_identity_t<T> value)
    {
        Le<T>(ByteSwap(value));
    }

    ResultCode Flush();

private:
    static constexpr size_t kBufferSize = 16384;

    void Drain();

    CStream& m_stream;
    ResultCode m_status = kOk;
    size_t m_used = 0;
    std::array<uint8_t, kBufferSize> m_buffer;
};
