// Reads the fields of outside data without ever leaving its bounds.
#pragma once

#include "foundation/bytes.h"
#include "foundation/result.h"

// Running out of data is remembered: from then on every field reads as 0, so a parser may read a whole header and ask
// for Status() once.
class ByteReader
{
public:
    // `truncated` is the failure that the owner of the data reports when the data ends early.
    ByteReader(ByteSpan data, ResultCode truncated) : m_data(data), m_truncated(truncated) {}

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_data.size() - m_position; }
    bool AtEnd() const { return Remaining() == 0; }
    ByteSpan Rest() const { return m_data.subspan(m_position); }
    ResultCode Status() const { return m_overrun ? m_truncated : kOk; }

    uint8_t Byte() { return Le<uint8_t>(); }

    template <std::integral T>
    T Le()
    {
        const ByteSpan field = Bytes(sizeof(T));
        return field.empty() ? T{0} : LoadLe<T>(field.data());
    }

    template <std::integral T>
    T Be()
    {
        return ByteSwap(Le<T>());
    }

    // The next `count` bytes; empty when they are not all there.
    ByteSpan Bytes(uint64_t count)
    {
        if (m_overrun || count > Remaining())
        {
            m_overrun = true;
            m_position = m_data.size();
            return {};
        }
        const ByteSpan bytes = m_data.subspan(m_position, static_cast<size_t>(count));
        m_position += bytes.size();
        return bytes;
    }

    ResultCode Take(uint64_t count, ByteSpan& bytes)
    {
        bytes = Bytes(count);
        return Status();
    }

    void Skip(uint64_t count) { Bytes(count); }

    void SeekTo(uint64_t position)
    {
        m_position = 0;
        Skip(m_overrun ? UINT64_MAX : position);
    }

private:
    ByteSpan m_data;
    size_t m_position = 0;
    ResultCode m_truncated;
    bool m_overrun = false;
};
