// The MQ arithmetic encoder (T.88 E.2).
#pragma once

#include "codecs/jbig2/coding/mq_states.h"
#include "foundation/memory/array.h"
#include "foundation/result.h"

namespace jbig2
{

class CMqEncoder
{
public:
    // Appends to whatever `output` holds.
    explicit CMqEncoder(ByteBuffer& output);

    void Encode(uint32_t bit, MqContext& context)
    {
        const MqState& state = StateOf(context);
        m_interval -= state.qe;
        if (bit == MpsOf(context) && m_interval >= kMqMinInterval) [[likely]]
            m_code += state.qe;
        else
            EncodeAndRenormalise(bit, context);
    }

    // Ends the code. Fails when any of its bytes could not be stored.
    ResultCode Flush();

private:
    void EncodeAndRenormalise(uint32_t bit, MqContext& context);
    bool EndsWithFf() const { return !m_output.IsEmpty() && m_output.Last() == 0xFF; }
    void ByteOut();
    void Append(uint8_t byte);

    ByteBuffer& m_output;
    uint32_t m_interval = kMqMinInterval; // A
    uint32_t m_code = 0;                  // C
    uint32_t m_bitsLeft;                  // CT
    bool m_failed = false;
};

} // namespace jbig2
