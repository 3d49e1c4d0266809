// The encoding half of CLzwCoder.
#pragma once

#include "codecs/lzw/lzw_dictionary.h"
#include "codecs/lzw/lzw_types.h"
#include "foundation/memory/owned.h"

namespace lzw
{

class Encoder : public CMemObject
{
public:
    void Begin();
    LzwStatus Encode(LzwInput& input, LzwOutput& output, bool endOfInput);

private:
    static constexpr uint32_t kNoString = UINT32_MAX;

    // What changes with every code. The encoding loop works on a copy, which its stores of bytes cannot alias.
    struct State
    {
        CodeSpace codes;
        uint32_t current = kNoString; // the code of the string matched so far
        uint64_t bitBuffer = 0;       // the lowest `bitCount` bits wait for the output
        uint32_t bitCount = 0;

        void Put(uint32_t code);
        bool Deliver(LzwOutput& output);
    };

    bool EncodeBytes(LzwInput& input, LzwOutput& output);
    void Clear(State& state);
    void PutEnd();

    State m_state;
    bool m_ended = false;
    Dictionary m_strings;
};

} // namespace lzw
