// The compressed source from which OpenJPEG is fed: a block of memory with a position.
#pragma once

#include "foundation/bytes.h"

#include <algorithm>

// The data stay the caller's.
class CJpxMemorySource
{
public:
    CJpxMemorySource() = default;
    explicit CJpxMemorySource(ByteSpan data) : m_data(data) {}

    int32_t Read(uint8_t* buffer, int32_t count)
    {
        const auto copied = static_cast<int32_t>(std::clamp<int64_t>(count, 0, GetLength() - m_position));
        std::copy_n(AccessMemory().data(), copied, buffer);
        m_position += copied;
        return copied;
    }

    // Stops at either end.
    void Seek(int64_t offset) { m_position = std::clamp<int64_t>(offset, 0, GetLength()); }

    int64_t GetPosition() const { return m_position; }
    int64_t GetLength() const { return static_cast<int64_t>(m_data.size()); }

    // The bytes from the position on.
    ByteSpan AccessMemory() const { return m_data.subspan(static_cast<size_t>(m_position)); }

private:
    ByteSpan m_data;
    int64_t m_position = 0;
};
