// Integers and symbol numbers on top of the MQ coder (T.88 Annex A). Each object holds the contexts of one procedure.
#pragma once

#include "codecs/jbig2/coding/mq_decoder.h"
#include "codecs/jbig2/coding/mq_encoder.h"
#include "foundation/memory/containers.h"

#include <optional>

namespace jbig2
{

// A coded integer; empty for the out-of-band value. Codes reach a little beyond 32 bits.
using CodedValue = std::optional<int64_t>;
inline constexpr CodedValue kOutOfBand;

class CJbig2IntCoder
{
public:
    CodedValue Decode(CMqDecoder& decoder);
    void Encode(CMqEncoder& encoder, CodedValue value);

private:
    std::array<MqContext, 512> m_contexts{};
};

// The bits that tell `count` things apart.
constexpr uint32_t CodeLengthFor(uint64_t count)
{
    return count == 0 ? 0 : static_cast<uint32_t>(std::bit_width(count - 1));
}

class CJbig2IdCoder
{
public:
    explicit CJbig2IdCoder(uint32_t codeLength) : m_codeLength(codeLength), m_contexts(size_t{1} << codeLength) {}

    uint32_t Decode(CMqDecoder& decoder);
    void Encode(CMqEncoder& encoder, uint32_t id);

private:
    uint32_t m_codeLength;
    Vector<MqContext> m_contexts;
};

} // namespace jbig2
