#include "codecs/lzw/lzw_decoder.h"

#include <algorithm>

namespace lzw
{
namespace
{

// Longer runs are quicker filled than spelled.
constexpr uint32_t kShortString = 8 * String::kChunk;

// Takes codes from the input, whose first bit is the highest (big) or the lowest (little) of each byte.
template <std::endian Order>
struct CodeReader
{
    uint64_t& bits; // the lowest `count` are unread
    uint32_t& count;
    LzwInput& input;

    // False when the input ends before `size` bits are held.
    [[gnu::always_inline]] bool Fill(uint32_t size)
    {
        if (count >= size)
            return true;
        if (input.Rest().size() >= sizeof(uint32_t))
            Load<uint32_t>();
        while (count < size && !input.Rest().empty())
            Load<uint8_t>();
        return count >= size;
    }

    uint32_t Take(uint32_t size)
    {
        count -= size;
        const auto code = static_cast<uint32_t>(Order == std::endian::big ? bits >> count : bits) & ((1u << size) - 1);
        if (Order == std::endian::little)
            bits >>= size;
        return code;
    }

    // Only after a code was taken: until then the bits held may come from an earlier buffer.
    void ReturnWholeBytes()
    {
        const uint32_t bytes = count / 8;
        input.position -= bytes;
        count %= 8;
        bits = Order == std::endian::big ? bits >> (8 * bytes) : bits & ((1u << count) - 1);
    }

    template <typename Word>
    [[gnu::always_inline]] void Load()
    {
        const uint8_t* next = input.Rest().data();
        if (Order == std::endian::big)
            bits = bits << (8 * sizeof(Word)) | LoadBe<Word>(next);
        else
            bits |= uint64_t{LoadLe<Word>(next)} << count;
        count += 8 * sizeof(Word);
        input.position += sizeof(Word);
    }
};

String Extend(const String& prefix, uint32_t prefixCode, uint8_t byte)
{
    const uint32_t tailLength = prefix.length % String::kChunk;
    return {
        .tail = (tailLength != 0 ? prefix.tail : 0) | uint64_t{byte} << (8 * tailLength),
        .head = tailLength != 0 ? prefix.head : static_cast<uint16_t>(prefixCode),
        .length = static_cast<uint16_t>(prefix.length + 1),
        .firstByte = prefix.firstByte,
        .variety = static_cast<uint8_t>(prefix.variety | (byte ^ prefix.firstByte)),
    };
}

} // namespace

void Decoder::Begin(bool earlyChange)
{
    for (uint32_t byte = 0; byte < kRootCount; ++byte)
        m_table[byte] = {.tail = byte, .head = 0, .length = 1, .firstByte = static_cast<uint8_t>(byte), .variety = 0};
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
        const uint8_t firstByte = m_table[code < nextCode ? code : state.previousCode].firstByte;
        m_table[nextCode] = Extend(previous, state.previousCode, firstByte);
        state.codes.Advance(state.earlyChange);
    }
    if (code <= nextCode) [[likely]]
        state.previousCode = code;
    return state.previousCode;
}

// Fills up the last chunk with zeros, for which `text` must have room.
[[gnu::always_inline]] inline void Decoder::Spell(uint32_t code, uint8_t* text) const
{
    const String* string = &m_table[code];
    if (string->length > kShortString && string->variety == 0)
    {
        std::memset(text, string->firstByte, string->length);
        return;
    }
    uint8_t* chunk = text + (string->length - 1u) / String::kChunk * String::kChunk;
    StoreLe<uint64_t>(chunk, string->tail);
    while (chunk != text)
    {
        string = &m_table[string->head];
        chunk -= String::kChunk;
        StoreLe<uint64_t>(chunk, string->tail);
    }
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
            if (length + String::kChunk <= output.Rest().size()) [[likely]]
            {
                Spell(*string, output.Rest().data());
                output.position += length;
                continue;
            }
            Spell(*string, m_string);
            m_waiting = {m_string, length};
            if (!DeliverWaiting(output))
                status = LzwStatus::OutputFull;
        }
    }
    if (status != LzwStatus::NeedInput)
        reader.ReturnWholeBytes();
    m_state = state;
    callerInput = input;
    callerOutput = output;
    return status;
}

} // namespace lzw
