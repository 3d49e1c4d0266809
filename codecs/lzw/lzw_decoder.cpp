/*
 * Decodes LZW data that arrives and leaves in buffers of any size. Decode first settles the bit
 * order, then delivers what is left of an earlier string, and only then takes new codes.
 * DecodeCodes reads each code, lets TakeDataCode extend the table, and spells the resulting
 * string. Bits of an unfinished code and bytes without room stay in the object between calls.
 */
#include "codecs/lzw/lzw_decoder.h"

#include "codecs/lzw/lzw_code_reader.h"

#include <algorithm>

namespace lzw
{

void Decoder::Begin(bool earlyChange)
{
    // Entries from 258 up may still hold strings of earlier data; TakeDataCode reads none of them
    // before defining it anew.
    m_table.SetRoots(kRootCount);
    m_phase = Phase::DetectVariant;
    m_state = {};
    m_state.earlyChange = earlyChange;
    m_waiting = {};
}

LzwStatus Decoder::Decode(LzwInput& input, LzwOutput& output)
{
    if (m_phase == Phase::DetectVariant)
        DetectVariant(input);
    if (m_phase == Phase::DetectVariant)
        return LzwStatus::NeedInput;
    // Nothing can be waiting here, since the loop goes on to an end code only after delivering the
    // string before it whole.
    if (m_phase == Phase::Ended)
        return LzwStatus::EndOfData;
    if (!DeliverWaiting(output))
        return LzwStatus::OutputFull;
    return m_phase == Phase::MsbFirst ? DecodeCodes<std::endian::big>(input, output)
                                      : DecodeCodes<std::endian::little>(input, output);
}

// Data starts with a clear code, so the old variant is the data whose first code is one when read its way.
void Decoder::DetectVariant(LzwInput& input)
{
    CodeReader<std::endian::big> reader{m_state.bitBuffer, m_state.bitCount, input};
    while (reader.count < kMinCodeSize)
    {
        if (input.Rest().empty())
            return;
        reader.Load<uint8_t>();
    }
    m_phase = Phase::MsbFirst;
    // First bytes 00 01 swap to 0x0100, whose low 9 bits are the clear code 256; 80 00 swap to
    // 0x0080 and stay highest bit first. The 16 bits remain held, so DecodeCodes still takes the
    // first code itself.
    const uint16_t lsbFirst = ByteSwap(static_cast<uint16_t>(m_state.bitBuffer));
    if (lsbFirst % (1u << kMinCodeSize) == kClearCode)
    {
        m_phase = Phase::LsbFirst;
        m_state.bitBuffer = lsbFirst;
        m_state.earlyChange = 0;
    }
}

// Defines the string that a data code implies, and answers the code of the string to write. Corrupt codes never get
// into the table, so that every length in it is true.
[[gnu::always_inline]] inline std::optional<uint32_t> Decoder::TakeDataCode(State& state, uint32_t code)
{
    const String& previous = m_table[state.previousCode];
    const uint32_t nextCode = state.codes.nextCode;
    if (state.afterClear) [[unlikely]]
    {
        state.afterClear = false;
        state.previousCode = code < kRootCount ? code : previous.firstByte;
        return code <= nextCode ? std::optional(state.previousCode) : std::nullopt;
    }
    if (!state.codes.IsFull())
    {
        // A code equal to nextCode names the string defined right here, the previous one plus its
        // own first byte: after code 65, code 258 spells 65, 65. A higher code is corrupt, and the
        // previous string is written again.
        const uint8_t firstByte = m_table[code < nextCode ? code : state.previousCode].firstByte;
        m_table.Define(nextCode, state.previousCode, firstByte);
        state.codes.Advance(state.earlyChange);
    }
    if (code <= nextCode) [[likely]]
        state.previousCode = code;
    return state.previousCode;
}

[[gnu::always_inline]] inline bool Decoder::DeliverWaiting(LzwOutput& output)
{
    const size_t count = std::min(m_waiting.size(), output.Rest().size());
    std::copy_n(m_waiting.data(), count, output.Rest().data());
    output.position += count;
    m_waiting = m_waiting.subspan(count);
    return m_waiting.empty();
}

template <std::endian Order>
LzwStatus Decoder::DecodeCodes(LzwInput& callerInput, LzwOutput& callerOutput)
{
    State state = m_state;
    LzwInput input = callerInput;
    LzwOutput output = callerOutput;
    CodeReader<Order> reader{state.bitBuffer, state.bitCount, input};
    LzwStatus status = LzwStatus::NeedInput;
    while (status == LzwStatus::NeedInput && reader.Fill(state.codes.codeSize))
    {
        const uint32_t code = reader.Take(state.codes.codeSize);
        if (code == kEndCode) [[unlikely]]
        {
            m_phase = Phase::Ended;
            status = LzwStatus::EndOfData;
        }
        else if (code == kClearCode) [[unlikely]]
        {
            state.codes = {};
            state.afterClear = true;
        }
        else if (const auto string = TakeDataCode(state, code))
        {
            if (*string < kRootCount && !output.Rest().empty())
            {
                output.buffer[output.position++] = static_cast<uint8_t>(*string);
                continue;
            }
            const uint32_t length = m_table[*string].length;
            // Spell stores whole chunks, so a 10-byte string goes straight out only with 18 bytes
            // of room; otherwise it passes through m_string.
            if (length + StringTable::kSpillBytes <= output.Rest().size()) [[likely]]
            {
                m_table.Spell(*string, output.Rest().data());
                output.position += length;
                continue;
            }
            m_table.Spell(*string, m_string);
            m_waiting = {m_string, length};
            if (!DeliverWaiting(output))
                status = LzwStatus::OutputFull;
        }
    }
    // On NeedInput the bits of an unfinished code must stay held for the next buffer. Any other
    // status follows a code taken in this call, so the whole bytes still held came from this
    // input.
    if (status != LzwStatus::NeedInput)
        reader.ReturnWholeBytes();
    m_state = state;
    callerInput = input;
    callerOutput = output;
    return status;
}

} // namespace lzw
