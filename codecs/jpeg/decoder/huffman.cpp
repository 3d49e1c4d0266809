/*
 * Numbers the codes canonically from counts and symbols, and finishes by length, from the bounds
 * that this leaves, the codes that are too long for the 8-bit look-up.
 */
#include "codecs/jpeg/decoder/huffman.h"

#include <algorithm>

namespace jpeg
{

bool CJpegHuffDecoder::Build(ByteSpan counts, ByteSpan values)
{
    m_defined = false;
    std::ranges::copy(values, m_values.begin());
    m_lookup.fill({kMaxLength + 1, 0});

    uint32_t code = 0;
    uint32_t index = 0;
    for (uint8_t length = 1; length <= kMaxLength; ++length, code <<= 1)
    {
        // Wraps below zero when the code is ahead of its index, and adding a code wraps it back:
        // counts 0, 1, 5 start length 3 at code 2 and index 1.
        m_indexOffset[length] = index - code;
        m_codeEnd[length] = code + counts[length - 1];
        if (m_codeEnd[length] > 1u << length)
            return false;
        for (; code < m_codeEnd[length]; ++code, ++index)
        {
            if (length <= kLookupBits)
            {
                const uint32_t spare = kLookupBits - length;
                std::fill_n(&m_lookup[code << spare], 1u << spare, Lookup{length, values[index]});
                continue;
            }
            Lookup& entry = m_lookup[code >> (length - kLookupBits)];
            entry.length = std::min(entry.length, length);
        }
    }
    m_defined = true;
    return true;
}

HuffmanCode CJpegHuffDecoder::DecodeLong(uint32_t window, uint32_t length) const
{
    for (; length <= kMaxLength; ++length)
    {
        const uint32_t code = window >> (kMaxLength - length);
        // Needs no lower bound, since the look-up starts the search at the shortest length that
        // has a code with these 8 bits.
        if (code < m_codeEnd[length])
            return {length, m_values[code + m_indexOffset[length]]};
    }
    return {kMaxLength, HuffmanCode::kInvalid};
}

} // namespace jpeg
