// The MQ arithmetic decoder, in the software convention of T.88 Annex G, where bytes enter the register inverted.
#pragma once

#include "codecs/jbig2/coding/mq_states.h"
#include "foundation/bytes.h"

namespace jbig2
{

// Never fails: beyond its data it reads an endless fill of 0xFF. It is cheap to copy, and a hot loop that works on a
// local copy keeps it in registers.
class CMqDecoder
{
public:
    explicit CMqDecoder(ByteSpan data) : m_next(data.data()), m_end(data.data() + data.size())
    {
        m_code = (0xFF - Advance()) << 16;
        ByteIn();
        m_code <<= 7;
        m_bitsLeft -= 7;
    }

    [[gnu::always_inline]] uint32_t Decode(MqContext& context)
    {
        const MqState& state = StateOf(context);
        const uint32_t mps = MpsOf(context);
        m_interval -= state.qe;
        bool isLps = m_interval < state.qe;
        if ((m_code >> 16) < m_interval)
        {
            if (m_interval >= kMqMinInterval) [[likely]]
                return mps;
        }
        else
        {
            m_code -= m_interval << 16;
            m_interval = state.qe;
            isLps = !isLps;
        }
        context ^= isLps ? state.lpsStep : state.mpsStep;
        Renormalise();
        return mps ^ isLps;
    }

    // Takes the next `count` decisions at once if all of them are `bit` and none changes the context.
    bool SkipRun(MqContext context, uint32_t bit, uint32_t count)
    {
        const uint32_t taken = StateOf(context).qe * count;
        if (MpsOf(context) != bit || m_interval < kMqMinInterval + taken || (m_code >> 16) >= m_interval - taken)
            return false;
        m_interval -= taken;
        return true;
    }

private:
    static constexpr uint32_t kFirstMarkerCode = 0x90;

    uint32_t PeekByte() const { return m_next != m_end ? *m_next : 0xFF; }

    uint32_t Advance()
    {
        m_byte = PeekByte();
        m_next += m_next != m_end;
        return m_byte;
    }

    [[gnu::always_inline]] void ByteIn()
    {
        m_bitsLeft = 8;
        if (m_byte != 0xFF)
        {
            m_code += 0xFF00 - (Advance() << 8);
        }
        else if (PeekByte() < kFirstMarkerCode)
        {
            m_code += 0xFE00 - (Advance() << 9);
            m_bitsLeft = 7;
        }
    }

    [[gnu::always_inline]] void Renormalise()
    {
        do
        {
            if (m_bitsLeft == 0)
                ByteIn();
            m_interval <<= 1;
            m_code <<= 1;
            --m_bitsLeft;
        } while (m_interval < kMqMinInterval);
    }

    const uint8_t* m_next;
    const uint8_t* m_end;
    uint32_t m_byte = 0;
    uint32_t m_interval = kMqMinInterval; // A
    uint32_t m_code = 0;                  // C
    uint32_t m_bitsLeft = 0;              // CT
};

} // namespace jbig2
