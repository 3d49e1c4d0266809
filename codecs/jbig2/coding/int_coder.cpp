/*
 * Codes an integer as a sign, a unary range number and an offset into that range, and a symbol
 * number as plain bits from the top. The bits already coded choose the context of the next one.
 * Decode and Encode must therefore walk the contexts in step, or their adaptive states drift
 * apart.
 */
#include "codecs/jbig2/coding/int_coder.h"

namespace jbig2
{
namespace
{

// The n-th range is announced by n ones and, but for the last, a zero.
struct MagnitudeRange
{
    uint32_t bits;
    int64_t first;
};

// 25 lies in the range from 20 on: sign 0, then 110, then the offset 5 in six bits.
constexpr MagnitudeRange kRanges[] = {{2, 0}, {4, 4}, {6, 20}, {8, 84}, {12, 340}, {32, 4436}};
constexpr size_t kLastRange = std::size(kRanges) - 1;

// PREV keeps its leading 1 and the last eight bits.
constexpr uint32_t NextContext(uint32_t previous, uint32_t bit)
{
    // From 0x101, a 1 gives 0x103: the ninth bit stays set, and the result stays below the 512
    // contexts.
    constexpr uint32_t kFull = 0x100;
    return ((previous << 1 | bit) & (2 * kFull - 1)) | (previous & kFull);
}

} // namespace

CodedValue CJbig2IntCoder::Decode(CMqDecoder& decoder)
{
    uint32_t context = 1;
    const auto decodeBit = [&] {
        const uint32_t bit = decoder.Decode(m_contexts[context]);
        context = NextContext(context, bit);
        return bit;
    };

    const bool negative = decodeBit();
    size_t range = 0;
    while (range < kLastRange && decodeBit())
        ++range;
    uint32_t offset = 0;
    for (uint32_t i = 0; i < kRanges[range].bits; ++i)
        offset = offset << 1 | decodeBit();

    const int64_t magnitude = kRanges[range].first + offset;
    // Zero with a minus sign is the spare code that means out-of-band.
    if (negative && magnitude == 0)
        return kOutOfBand;
    return negative ? -magnitude : magnitude;
}

void CJbig2IntCoder::Encode(CMqEncoder& encoder, CodedValue value)
{
    uint32_t context = 1;
    const auto encodeBit = [&](uint32_t bit) {
        encoder.Encode(bit, m_contexts[context]);
        context = NextContext(context, bit);
    };

    const int64_t number = value.value_or(0);
    const int64_t magnitude = number < 0 ? -number : number;
    encodeBit(!value || number < 0);
    size_t range = 0;
    for (; range < kLastRange && magnitude >= kRanges[range + 1].first; ++range)
        encodeBit(1);
    if (range < kLastRange)
        encodeBit(0);
    for (uint32_t i = kRanges[range].bits; i-- > 0;)
        encodeBit(((magnitude - kRanges[range].first) >> i) & 1);
}

uint32_t CJbig2IdCoder::Decode(CMqDecoder& decoder)
{
    uint32_t context = 1;
    for (uint32_t i = 0; i < m_codeLength; ++i)
        context = context << 1 | decoder.Decode(m_contexts[context]);
    // Takes off the leading 1: with three bits, 101 leads the context through 3 and 6 to 13, and
    // 13 - 8 = 5.
    return context - (1 << m_codeLength);
}

void CJbig2IdCoder::Encode(CMqEncoder& encoder, uint32_t id)
{
    uint32_t context = 1;
    for (uint32_t i = m_codeLength; i-- > 0;)
    {
        const uint32_t bit = (id >> i) & 1;
        encoder.Encode(bit, m_contexts[context]);
        context = context << 1 | bit;
    }
}

} // namespace jbig2
