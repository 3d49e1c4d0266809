// The decoding half of CLzwCoder.
#pragma once

#include "codecs/lzw/lzw_codes.h"
#include "codecs/lzw/lzw_types.h"
#include "foundation/memory/owned.h"

#include <optional>

namespace lzw
{

// A string of the table, cut into chunks of eight bytes so that it is spelled a word at a time.
struct String
{
    static constexpr uint32_t kChunk = sizeof(uint64_t);

    uint64_t tail; // the last chunk, first byte lowest
    uint16_t head; // the code of the string that holds all the chunks before it
    uint16_t length;
    uint8_t firstByte;
    uint8_t variety; // the bits in which its bytes differ
};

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
    void Spell(uint32_t code, uint8_t* text) const;
    bool DeliverWaiting(LzwOutput& output);

    Phase m_phase = Phase::Ended;
    State m_state;
    String m_table[kCodeCount];
    uint8_t m_string[kCodeCount + String::kChunk]; // a string that could not go straight to the output
    ByteSpan m_waiting;                            // the part of it that is still to be written
};

} // namespace lzw
