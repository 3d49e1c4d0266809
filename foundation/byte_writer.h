// Builds a record or a header field by field.
#pragma once

#include "foundation/bytes.h"
#include "foundation/memory/array.h"
#include "foundation/result.h"

// Appends to a buffer. Running out of memory is remembered, so a writer may put all fields and ask for Status() once.
class ByteWriter
{
public:
    ByteWriter(ByteBuffer& buffer, ResultCode outOfMemory) : m_buffer(buffer), m_outOfMemory(outOfMemory) {}

    ResultCode Status() const { return m_failed ? m_outOfMemory : kOk; }

    void Byte(uint8_t value) { m_failed = m_failed || !m_buffer.Append(value); }
    void Bytes(ByteSpan bytes) { m_failed = m_failed || !m_buffer.AppendRange(bytes); }
    void Zeros(uint32_t count) { m_failed = m_failed || !m_buffer.Resize(uint64_t{m_buffer.Count()} + count); }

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

private:
    ByteBuffer& m_buffer;
    ResultCode m_outOfMemory;
    bool m_failed = false;
};
