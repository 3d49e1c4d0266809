// Reads the fields of a job file, and says where the file stops making sense.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

namespace jobdump
{

using Bytes = std::span<const uint8_t>;

class Cursor
{
public:
    // `offset` is where the bytes lie in the file.
    explicit Cursor(Bytes bytes, uint64_t offset = 0) : m_rest(bytes), m_offset(offset) {}

    uint64_t Offset() const { return m_offset; }
    Bytes Rest() const { return m_rest; }
    bool AtEnd() const { return m_rest.empty(); }

    void Require(bool condition, const char* complaint) const
    {
        if (!condition)
            throw std::runtime_error("at offset " + std::to_string(m_offset) + ": " + complaint);
    }

    Bytes Take(uint64_t count)
    {
        Require(count <= m_rest.size(), "a field passes the end of its record or of the file");
        const Bytes taken = m_rest.first(static_cast<size_t>(count));
        m_rest = m_rest.subspan(taken.size());
        m_offset += count;
        return taken;
    }

    Cursor TakePart(uint64_t count)
    {
        const uint64_t start = m_offset;
        return Cursor(Take(count), start);
    }

    template <typename T = uint32_t>
    T Read()
    {
        T value;
        std::memcpy(&value, Take(sizeof(T)).data(), sizeof(T));
        return value;
    }

    // A 32-bit length, and that many bytes.
    Bytes TakeCounted() { return Take(Read()); }

private:
    Bytes m_rest;
    uint64_t m_offset;
};

} // namespace jobdump
