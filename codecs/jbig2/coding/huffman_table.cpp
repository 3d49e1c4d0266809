/*
 * Turns a list of Huffman lines into prefix codes and reads coded values with them. Build must
 * succeed before Decode is used: AssignCodes sorts the lines by code length, and BuildLookup
 * relies on that order to fill a table indexed by the next bits. FindLine tries this table first
 * and then searches the longer lengths.
 */
#include "codecs/jbig2/coding/huffman_table.h"

#include <algorithm>

namespace jbig2
{
namespace
{

// Covers every code of the standard tables; longer codes are found by their length.
constexpr uint32_t kMaxLookupBits = 12;

} // namespace

ResultCode CJbig2HuffmanTable::Build(Jbig2TableSpec lines)
{
    *this = {};
    RETURN_IF_FAILED(AssignCodes(lines));
    BuildLookup();
    return kOk;
}

// T.88 B.3.
ResultCode CJbig2HuffmanTable::AssignCodes(Jbig2TableSpec lines)
{
    for (const Jbig2HuffmanLine& line : lines)
    {
        if (line.prefixLength > kMaxBits || line.rangeLength > kMaxBits)
            return kJbig2Failed;
        ++m_groups[line.prefixLength].count;
    }

    uint64_t nextCode = 0;
    uint32_t lineCount = 0;
    for (uint32_t length = 1; length <= kMaxBits; ++length)
    {
        LengthGroup& group = m_groups[length];
        // Doubling appends a 0 bit to the next free code, so lengths 1, 2, 3 and 3 get the codes
        // 0, 10, 110 and 111.
        nextCode *= 2;
        group.firstCode = static_cast<uint32_t>(nextCode);
        group.firstLine = lineCount;
        nextCode += group.count;
        lineCount += group.count;
        if (nextCode > uint64_t{1} << length)
            return kJbig2Failed;
        if (group.count != 0)
            m_lookupBits = std::min(length, kMaxLookupBits);
    }

    m_lines.resize(lineCount);
    std::array<uint32_t, kMaxBits + 1> placed{};
    for (const Jbig2HuffmanLine& line : lines)
    {
        if (line.prefixLength != 0)
            m_lines[m_groups[line.prefixLength].firstLine + placed[line.prefixLength]++] = line;
    }
    return kOk;
}

void CJbig2HuffmanTable::BuildLookup()
{
    m_lookup.resize(size_t{1} << m_lookupBits);
    auto entry = m_lookup.begin();
    // A code owns every entry that begins with it: with 3 lookup bits, the code 10 fills entries 4
    // and 5. Entries left at 0 have no short code, which is why the index is stored plus 1.
    for (uint32_t index = 0; index < m_lines.size() && m_lines[index].prefixLength <= m_lookupBits; ++index)
        entry = std::fill_n(entry, 1 << (m_lookupBits - m_lines[index].prefixLength), static_cast<uint16_t>(index + 1));
}

const Jbig2HuffmanLine* CJbig2HuffmanTable::FindLine(uint32_t window) const
{
    if (const uint32_t entry = m_lookup[window >> (kMaxBits - m_lookupBits)]; entry != 0)
        return &m_lines[entry - 1];
    for (uint32_t length = m_lookupBits + 1; length <= kMaxBits; ++length)
    {
        const LengthGroup& group = m_groups[length];
        // Below firstCode the unsigned subtraction wraps to a huge number, so one comparison
        // checks both ends of the group.
        if (const uint32_t index = (window >> (kMaxBits - length)) - group.firstCode; index < group.count)
            return &m_lines[group.firstLine + index];
    }
    return nullptr;
}

ResultCode CJbig2HuffmanTable::Decode(BitReader& bits, CodedValue& value) const
{
    const Jbig2HuffmanLine* line = FindLine(bits.Peek(kMaxBits));
    if (!line)
        return kJbig2Failed;
    bits.Skip(line->prefixLength);
    const int64_t offset = bits.Read(line->rangeLength);
    if (line->kind == LineKind::OutOfBand)
        value = kOutOfBand;
    else
        value = line->kind == LineKind::Upwards ? line->value + offset : line->value - offset;
    // Running out of bits is noticed only here, after `value` was written, so `value` counts only
    // together with kOk.
    return bits.Overrun() ? kJbig2Failed : kOk;
}

} // namespace jbig2
