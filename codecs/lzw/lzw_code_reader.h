// Takes LZW codes from the input, whose first bit is the highest (TIFF) or the lowest (GIF and old TIFF) of each
// byte. The bits held live with the caller, so that a code may begin in one buffer and end in the next.
#pragma once

#include "codecs/lzw/lzw_types.h"

#include <bit>

namespace lzw
{

template <std::endian Order>
struct CodeReader
{
    uint64_t& bits; // the lowest `count` are unread
    uint32_t& count;
    LzwInput& input;

    // False when the input ends before `size` bits are held.
    [[gnu::always_inline]] bool Fill(uint32_t size)
    {
        if (count >= size)
            return true;
        if (input.Rest().size() >= sizeof(uint32_t))
            Load<uint32_t>();
        while (count < size && !input.Rest().empty())
            Load<uint8_t>();
        return count >= size;
    }

    uint32_t Take(uint32_t size)
    {
        count -= size;
        const auto code = static_cast<uint32_t>(Order == std::endian::big ? bits >> count : bits) & ((1u << size) - 1);
        if (Order == std::endian::little)
            bits >>= size;
        return code;
    }

    // Only after a code was taken: until then the bits held may come from an earlier buffer.
    void ReturnWholeBytes()
    {
        const uint32_t bytes = count / 8;
        input.position -= bytes;
        count %= 8;
        bits = Order == std::endian::big ? bits >> (8 * bytes) : bits & ((1u << count) - 1);
    }

    template <typename Word>
    [[gnu::always_inline]] void Load()
    {
        const uint8_t* next = input.Rest().data();
        if (Order == std::endian::big)
            bits = bits << (8 * sizeof(Word)) | LoadBe<Word>(next);
        else
            bits |= uint64_t{LoadLe<Word>(next)} << count;
        count += 8 * sizeof(Word);
        input.position += sizeof(Word);
    }
};

} // namespace lzw
