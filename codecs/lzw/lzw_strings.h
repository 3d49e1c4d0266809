// The strings of an LZW decoder's table, which TIFF's and GIF's decoders share.
#pragma once

#include "codecs/lzw/lzw_codes.h"
#include "foundation/bytes.h"
#include "foundation/memory/owned.h"

#include <cstring>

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

class StringTable : public CMemObject
{
public:
    // Spelling fills up the last chunk with zeros, for which the text must have this much room beyond the string.
    static constexpr uint32_t kSpillBytes = String::kChunk;

    // Codes below `rootCount` stand for one byte each: the lowest 8 bits of the code.
    void SetRoots(uint32_t rootCount)
    {
        for (uint32_t code = 0; code < rootCount; ++code)
        {
            const auto byte = static_cast<uint8_t>(code);
            m_strings[code] = {.tail = byte, .head = 0, .length = 1, .firstByte = byte, .variety = 0};
        }
    }

    const String& operator[](uint32_t code) const { return m_strings[code]; }

    // `code` stands for the string of `prefixCode` followed by `byte`.
    [[gnu::always_inline]] void Define(uint32_t code, uint32_t prefixCode, uint8_t byte)
    {
        const String& prefix = m_strings[prefixCode];
        const uint32_t tailLength = prefix.length % String::kChunk;
        m_strings[code] = {
            .tail = (tailLength != 0 ? prefix.tail : 0) | uint64_t{byte} << (8 * tailLength),
            .head = tailLength != 0 ? prefix.head : static_cast<uint16_t>(prefixCode),
            .length = static_cast<uint16_t>(prefix.length + 1),
            .firstByte = prefix.firstByte,
            .variety = static_cast<uint8_t>(prefix.variety | (byte ^ prefix.firstByte)),
        };
    }

    // Writes the string of `code` to `text`, with kSpillBytes of room beyond it.
    [[gnu::always_inline]] void Spell(uint32_t code, uint8_t* text) const
    {
        const String* string = &m_strings[code];
        if (string->length > kShortString && string->variety == 0)
        {
            std::memset(text, string->firstByte, string->length);
            return;
        }
        uint8_t* chunk = text + (string->length - 1u) / String::kChunk * String::kChunk;
        StoreLe<uint64_t>(chunk, string->tail);
        while (chunk != text)
        {
            string = &m_strings[string->head];
            chunk -= String::kChunk;
            StoreLe<uint64_t>(chunk, string->tail);
        }
    }

private:
    // Longer runs are quicker filled than spelled.
    static constexpr uint32_t kShortString = 8 * String::kChunk;

    String m_strings[kCodeCount];
};

} // namespace lzw
