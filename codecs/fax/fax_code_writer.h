// Writes fax codes into memory that is known to be large enough.
#pragma once

#include "codecs/fax/fax_codes.h"
#include "foundation/bytes.h"

namespace fax
{

class CodeWriter
{
public:
    // The writer stores whole words, and so touches this many bytes beyond its last code.
    static constexpr uint32_t kSlack = sizeof(uint32_t);

    explicit CodeWriter(uint8_t* data) : m_start(data), m_next(data) {}

    uint64_t BitsWritten() const { return static_cast<uint64_t>(m_next - m_start) * 8 + m_count; }

    // Up to 32 bits.
    void PutBits(uint32_t bits, uint32_t count)
    {
        m_bits = m_bits << count | bits;
        m_count += count;
        if (m_count >= 32)
        {
            m_count -= 32;
            StoreBe<uint32_t>(m_next, static_cast<uint32_t>(m_bits >> m_count));
            m_next += sizeof(uint32_t);
        }
    }

    void Put(Code code) { PutBits(code.bits, code.length); }

    void PutRun(uint32_t run, const RunCodes& codes)
    {
        while (run >= kMakeUpStep)
        {
            const uint32_t steps = (run < kMaxMakeUp ? run : kMaxMakeUp) / kMakeUpStep;
            Put(codes.makeUp[steps - 1]);
            run -= steps * kMakeUpStep;
        }
        Put(codes.terminating[run]);
    }

    // Stores the bits of the last, incomplete word.
    void Flush() { StoreBe<uint32_t>(m_next, static_cast<uint32_t>(m_bits << (32 - m_count))); }

private:
    uint8_t* m_start;
    uint8_t* m_next;
    uint64_t m_bits = 0; // the lowest `m_count` are not yet stored
    uint32_t m_count = 0;
};

} // namespace fax
