// The prefix codes for integers of T.88 Annex B.
#pragma once

#include "codecs/jbig2/coding/int_coder.h"
#include "codecs/jbig2/jbig2_codec.h"
#include "foundation/bit_reader.h"

namespace jbig2
{

enum class LineKind : uint8_t
{
    Upwards,   // the range bits are added to the value
    Downwards, // the lower range line: they are subtracted
    OutOfBand,
};

struct Jbig2HuffmanLine
{
    uint8_t prefixLength; // 0 for a line without a code
    uint8_t rangeLength;
    int64_t value;
    LineKind kind = LineKind::Upwards;
};

constexpr Jbig2HuffmanLine LowerRange(uint8_t prefixLength, int64_t highest)
{
    return {prefixLength, 32, highest, LineKind::Downwards};
}

constexpr Jbig2HuffmanLine UpperRange(uint8_t prefixLength, int64_t lowest)
{
    return {prefixLength, 32, lowest};
}

constexpr Jbig2HuffmanLine OutOfBandLine(uint8_t prefixLength)
{
    return {prefixLength, 0, 0, LineKind::OutOfBand};
}

// Lines of one prefix length get their codes in this order.
using Jbig2TableSpec = std::span<const Jbig2HuffmanLine>;

enum class StandardTable : uint32_t
{
    B1,
    B2,
    B3,
    B4,
    B5,
    B6,
    B7,
    B8,
    B9,
    B10,
    B11,
    B12,
    B13,
    B14,
    B15,
};
inline constexpr uint32_t kStandardTableCount = ToUnderlying(StandardTable::B15) + 1;

Jbig2TableSpec SpecOf(StandardTable table);

class CJbig2HuffmanTable
{
public:
    // The most bits of a prefix, and of a range.
    static constexpr uint32_t kMaxBits = 32;

    // Fails when the lengths ask for more codes than there are.
    ResultCode Build(Jbig2TableSpec lines);
    bool IsBuilt() const { return !m_lookup.empty(); }

    // Fails on bits that are no line's code, and beyond the end of the data.
    ResultCode Decode(BitReader& bits, CodedValue& value) const;

private:
    // The codes of one length are consecutive, and so are their lines in m_lines.
    struct LengthGroup
    {
        uint32_t firstCode = 0;
        uint32_t firstLine = 0;
        uint32_t count = 0;
    };

    ResultCode AssignCodes(Jbig2TableSpec lines);
    void BuildLookup();
    const Jbig2HuffmanLine* FindLine(uint32_t window) const;

    std::array<LengthGroup, kMaxBits + 1> m_groups;
    Vector<Jbig2HuffmanLine> m_lines;
    uint32_t m_lookupBits = 1;
    Vector<uint16_t> m_lookup; // by the next m_lookupBits bits: a line's index plus one, or 0 when no code is so short
};

} // namespace jbig2
