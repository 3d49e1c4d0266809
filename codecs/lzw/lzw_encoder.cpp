#include "codecs/lzw/lzw_encoder.h"

namespace lzw
{

inline void Encoder::State::Put(uint32_t code)
{
    bitBuffer = bitBuffer << codes.codeSize | code;
    bitCount += codes.codeSize;
}

// False when a whole byte is left waiting.
inline bool Encoder::State::Deliver(LzwOutput& output)
{
    if (output.Rest().size() >= sizeof(bitBuffer) && bitCount != 0) [[likely]]
    {
        StoreBe<uint64_t>(output.Rest().data(), bitBuffer << (64 - bitCount));
        output.position += bitCount / 8;
        bitCount %= 8;
    }
    while (bitCount >= 8 && !output.Rest().empty())
    {
        bitCount -= 8;
        output.buffer[output.position++] = static_cast<uint8_t>(bitBuffer >> bitCount);
    }
    return bitCount < 8;
}

inline void Encoder::Clear(State& state)
{
    state.Put(kClearCode);
    state.codes = {};
    state.current = kNoString;
    m_strings.Clear();
}

void Encoder::Begin()
{
    m_state = {};
    m_ended = false;
    Clear(m_state);
}

LzwStatus Encoder::Encode(LzwInput& input, LzwOutput& output, bool endOfInput)
{
    if (!m_ended)
    {
        if (!m_state.Deliver(output) || !EncodeBytes(input, output))
            return LzwStatus::OutputFull;
        if (!endOfInput)
            return LzwStatus::NeedInput;
        PutEnd();
    }
    return m_state.Deliver(output) ? LzwStatus::Finished : LzwStatus::EndPending;
}

// False when the output is full.
bool Encoder::EncodeBytes(LzwInput& input, LzwOutput& callerOutput)
{
    State state = m_state;
    LzwOutput output = callerOutput;
    const ByteSpan bytes = input.Rest();
    size_t used = 0;
    bool delivered = true;
    while (delivered && used < bytes.size())
    {
        const uint8_t byte = bytes[used++];
        if (state.current == kNoString) [[unlikely]]
        {
            state.current = byte;
            continue;
        }
        uint32_t& slot = m_strings.FindSlot(state.current, byte);
        if (slot != 0)
        {
            state.current = Dictionary::CodeIn(slot);
            continue;
        }
        slot = Dictionary::SlotFor(state.current, byte, state.codes.nextCode);
        state.Put(state.current);
        state.current = byte;
        // The decoder defines each string one code later, so to it this is the early change.
        state.codes.Advance(0);
        if (state.codes.IsFull()) [[unlikely]]
        {
            state.Put(byte);
            Clear(state);
        }
        delivered = state.Deliver(output);
    }
    m_state = state;
    input.position += used;
    callerOutput = output;
    return delivered;
}

void Encoder::PutEnd()
{
    if (m_state.current != kNoString)
    {
        // The decoder counts this code like any other, and may read the end code one bit wider for it.
        m_state.Put(m_state.current);
        m_state.codes.Advance(0);
    }
    m_state.Put(kEndCode);
    m_state.Put(0); // pushes the last bits of the end code into a whole byte
    m_ended = true;
}

} // namespace lzw
