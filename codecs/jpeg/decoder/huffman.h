// The decoding form of a Huffman table (T.81 F.2.2.3), with one look-up for codes of up to 8 bits.
#pragma once

#include "foundation/bytes.h"

#include <array>

namespace jpeg
{

struct HuffmanCode
{
    static constexpr uint32_t kInvalid = 0x100;

    uint32_t length;
    uint32_t symbol;
};

class CJpegHuffDecoder
{
public:
    static constexpr uint32_t kMaxLength = 16;
    static constexpr uint32_t kMaxSymbols = 256;

    // `counts` has the number of codes of each length, and `values` as many symbols as they add up to. False when
    // there are more codes than fit.
    [[nodiscard]] bool Build(ByteSpan counts, ByteSpan values);

    bool IsDefined() const { return m_defined; }
    void Clear() { m_defined = false; }

    // The code that the 16 bits of `window` start with. When there is none, all of them count as an invalid one.
    HuffmanCode Decode(uint32_t window) const
    {
        const Lookup entry = m_lookup[window >> (kMaxLength - kLookupBits)];
        if (entry.length <= kLookupBits) [[likely]]
            return {entry.length, entry.symbol};
        return DecodeLong(window, entry.length);
    }

private:
    static constexpr uint32_t kLookupBits = 8;

    struct Lookup
    {
        uint8_t length; // of the shortest code with this start
        uint8_t symbol;
    };

    HuffmanCode DecodeLong(uint32_t window, uint32_t length) const;

    std::array<Lookup, 1 << kLookupBits> m_lookup;
    std::array<uint32_t, kMaxLength + 1> m_codeEnd;     // by length: the code behind the last one
    std::array<uint32_t, kMaxLength + 1> m_indexOffset; // by length: from a code to the index of its symbol
    std::array<uint8_t, kMaxSymbols> m_values;
    bool m_defined = false;
};

} // namespace jpeg
