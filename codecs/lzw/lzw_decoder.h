// The decoding half of CLzwCoder.
#pragma once

#include "codecs/lzw/lzw_strings.h"
#include "codecs/lzw/lzw_types.h"

#include <optional>

namespace lzw
{

class Decoder : public CMemObject
{
public:
    void Begin(bool earlyChange);
    LzwStatus Decode(LzwInput& input, LzwOutput& output);

private:
    enum class Phase
    {
        DetectVariant,
        MsbFirst,
        LsbFirst,
        Ended,
    };

    // What changes with every code. The decoding loop works on a copy, which its stores of bytes cannot alias.
    struct State
    {
        CodeSpace codes;
        uint32_t earlyChange = 0;
        uint32_t previousCode = 0;
        bool afterClear = true;
        uint64_t bitBuffer = 0;
        uint32_t bitCount = 0;
    };

    void DetectVariant(LzwInput& input);
    template <std::endian Order>
    LzwStatus DecodeCodes(LzwInput& input, LzwOutput& output);
    std::optional<uint32_t> TakeDataCode(State& state, uint32_t code);
    bool DeliverWaiting(LzwOutput& output);

    Phase m_phase = Phase::Ended;
    State m_state;
    StringTable m_table;
    uint8_t m_string[kCodeCount + StringTable::kSpillBytes]; // a string that could not go straight to the output
    ByteSpan m_waiting;                                      // the part of it that is still to be written
};

} // namespace lzw
