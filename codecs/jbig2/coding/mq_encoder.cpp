#include "codecs/jbig2/coding/mq_encoder.h"

#include "codecs/jbig2/jbig2_codec.h"

namespace jbig2
{
namespace
{

constexpr uint32_t kCarryShift = 27;
constexpr uint32_t kCarry = 1 << kCarryShift;
constexpr uint32_t kBitsBeforeFirstByte = 12;

} // namespace

CMqEncoder::CMqEncoder(ByteBuffer& output) : m_output(output), m_bitsLeft(kBitsBeforeFirstByte + EndsWithFf()) {}

void CMqEncoder::EncodeAndRenormalise(uint32_t bit, MqContext& context)
{
    const MqState& state = StateOf(context);
    const bool isLps = bit != MpsOf(context);
    const bool exchanged = m_interval < state.qe;
    if (isLps == exchanged)
        m_code += state.qe;
    else
        m_interval = state.qe;
    context ^= isLps ? state.lpsStep : state.mpsStep;
    do
    {
        m_interval <<= 1;
        m_code <<= 1;
        if (--m_bitsLeft == 0)
            ByteOut();
    } while (m_interval < kMqMinInterval);
}

// The register goes out without the standard's SETBITS: the lower end of the interval decodes just as well.
ResultCode CMqEncoder::Flush()
{
    m_code <<= m_bitsLeft;
    ByteOut();
    m_code <<= m_bitsLeft;
    ByteOut();
    if (!EndsWithFf())
        Append(kMqEndMarker[0]);
    Append(kMqEndMarker[1]);
    return m_failed ? kJbig2Failed : kOk;
}

void CMqEncoder::ByteOut()
{
    if (!EndsWithFf() && m_code >= kCarry)
    {
        if (!m_output.IsEmpty())
            ++m_output.Last();
        m_code &= kCarry - 1;
    }

    // The byte after 0xFF holds only seven new bits; its top bit takes the carry.
    m_bitsLeft = EndsWithFf() ? 7 : 8;
    const uint32_t kept = kCarryShift - m_bitsLeft;
    Append(static_cast<uint8_t>(m_code >> kept));
    m_code &= (1 << kept) - 1;
}

void CMqEncoder::Append(uint8_t byte)
{
    m_failed = m_failed || !m_output.Append(byte);
}

} // namespace jbig2
