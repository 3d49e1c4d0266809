/*
 * Turns LZW codes into bytes and bytes into codes in steps that can stop and resume. Both coders
 * keep their bits and table between calls, so Run may be given input and output in pieces of any
 * size. The decoder empties m_pending before it takes another code; the encoder moves out its
 * whole bytes before it takes another input byte. Each reports the end only after its last output
 * is delivered.
 */
#include "pdf/filters/lzw_coders.h"

#include "codecs/codec_results.h"
#include "codecs/lzw/lzw_code_reader.h"
#include "pdf/filters/stream_reader.h"

#include <algorithm>

namespace
{

// A first code of 1 is taken for a clear code whose bits are in the other order.
constexpr uint32_t kReversedClearCode = 1;

uint8_t TakeFront(ByteSpan& input)
{
    const uint8_t byte = input.front();
    input = input.subspan(1);
    return byte;
}

} // namespace

LzwDecoderState::LzwDecoderState(bool earlyChange) : m_earlyChange(earlyChange)
{
    m_table.SetRoots(lzw::kRootCount);
}

ResultCode LzwDecoderState::Run(ByteSpan& input, MutableByteSpan& output)
{
    LzwInput unread{input};
    const ResultCode answer = Decode(unread, output);
    // Handed back whatever the answer, so that the caller knows what was consumed.
    input = unread.Rest();
    return answer;
}

ResultCode LzwDecoderState::Decode(LzwInput& input, MutableByteSpan& output)
{
    while (!m_ended)
    {
        // m_pending points into m_string, which the next TakeCode overwrites, so it must be empty
        // before another code is read.
        PdfMoveBytes(m_pending, output);
        if (!m_pending.empty())
            return kCodecNeedOutput;
        uint32_t code = 0;
        if (!ReadCode(input, code))
            return kCodecNeedInput;
        RETURN_IF_FAILED(TakeCode(code));
    }
    return kCodecEndOfData;
}

bool LzwDecoderState::ReadCode(LzwInput& input, uint32_t& code)
{
    if (m_order == BitOrder::Undecided && !DecideOrder(input))
        return false;
    return m_order == BitOrder::MostSignificantFirst ? ReadCodeIn<std::endian::big>(input, code)
                                                     : ReadCodeIn<std::endian::little>(input, code);
}

// Looks at the first code with whole bytes, most significant bit first.
bool LzwDecoderState::DecideOrder(LzwInput& input)
{
    lzw::CodeReader<std::endian::big> reader{m_bitBuffer, m_bitCount, input};
    // Bits loaded before the input runs out stay in m_bitBuffer, and the next call goes on from
    // there. The code is only looked at, and ReadCodeIn still reads it. With 9-bit codes, 0x80
    // 0x0B gives 0x800B >> 7 = 256, which is not reversed.
    while (m_bitCount < m_codes.codeSize)
    {
        if (input.Rest().empty())
            return false;
        reader.Load<uint8_t>();
    }
    const bool reversed = m_bitBuffer >> (m_bitCount - m_codes.codeSize) == kReversedClearCode;
    m_order = reversed ? BitOrder::LeastSignificantFirst : BitOrder::MostSignificantFirst;
    if (reversed)
        m_bitBuffer = ByteSwap(static_cast<uint16_t>(m_bitBuffer));
    return true;
}

template <std::endian Order>
bool LzwDecoderState::ReadCodeIn(LzwInput& input, uint32_t& code)
{
    lzw::CodeReader<Order> reader{m_bitBuffer, m_bitCount, input};
    if (!reader.Fill(m_codes.codeSize))
        return false;
    code = reader.Take(m_codes.codeSize);
    return true;
}

ResultCode LzwDecoderState::TakeCode(uint32_t code)
{
    if (code == lzw::kClearCode || code == lzw::kEndCode)
    {
        m_ended = code == lzw::kEndCode;
        m_codes = {};
        m_previous = kNoCode;
        return kOk;
    }
    // Codes 256 and 257 were dealt with above, so what passes here without a previous code is a
    // plain byte.
    if (m_previous == kNoCode && code > lzw::kEndCode)
        return kPdfStreamCorrupted;

    const uint32_t nextCode = m_codes.nextCode;
    // With 65 as the previous code and 258 as the next, a code of 300 becomes 258 and spells byte
    // 65 twice.
    code = std::min(code, nextCode);
    if (m_previous != kNoCode && !m_codes.IsFull())
    {
        // Right also if `code` is this very entry, whose string begins like the previous one.
        m_table.Define(nextCode, m_previous, m_table[code == nextCode ? m_previous : code].firstByte);
        m_codes.Advance(m_earlyChange);
    }
    m_table.Spell(code, m_string);
    m_pending = {m_string, m_table[code].length};
    m_previous = code;
    return kOk;
}

LzwEncoderState::LzwEncoderState(bool earlyChange) : m_earlyChange(earlyChange)
{
    ClearTable();
}

ResultCode LzwEncoderState::Run(ByteSpan& input, MutableByteSpan& output, bool finish)
{
    for (;;)
    {
        // At most 7 bits are left after this loop. One step adds at most three codes of 12 bits,
        // so 43 bits are the most that wait in the 64-bit buffer.
        for (; m_bitCount >= 8; output = output.subspan(1))
        {
            if (output.empty())
                return kCodecNeedOutput;
            m_bitCount -= 8;
            output.front() = static_cast<uint8_t>(m_bitBuffer >> m_bitCount);
        }
        if (m_ended)
            return kCodecEndOfData;
        if (!input.empty())
            TakeByte(TakeFront(input));
        else if (finish)
            PutEnd();
        else
            return kCodecNeedInput;
    }
}

// m_current is the code of the longest known string that ends the input so far. It is put only
// when the next byte makes a string that has no slot yet.
void LzwEncoderState::TakeByte(uint8_t byte)
{
    if (m_current == kNoCode)
    {
        m_current = byte;
        return;
    }
    uint32_t& slot = m_strings.FindSlot(m_current, byte);
    if (slot != 0)
    {
        m_current = lzw::Dictionary::CodeIn(slot);
        return;
    }
    PutCode(m_current);
    // The decoder defines this string with the next code, and widens when its count reaches the string's code.
    m_codes.Widen(m_earlyChange);
    slot = lzw::Dictionary::SlotFor(m_current, byte, m_codes.nextCode++);
    m_current = byte;
    if (m_codes.IsFull())
    {
        // ClearTable forgets m_current, so this byte has to be put first or it would be lost.
        PutCode(byte);
        ClearTable();
    }
}

void LzwEncoderState::PutCode(uint32_t code)
{
    // Three waiting bits 101 and the 9-bit code 256 make 2816 in 12 bits. Run then takes 2816 >> 4
    // = 0xB0 and leaves 4 bits.
    m_bitBuffer = m_bitBuffer << m_codes.codeSize | code;
    m_bitCount += m_codes.codeSize;
}

void LzwEncoderState::ClearTable()
{
    // Put before m_codes is reset, because the decoder still reads this code at the old size.
    PutCode(lzw::kClearCode);
    m_strings.Clear();
    m_codes = {};
    m_current = kNoCode;
}

void LzwEncoderState::PutEnd()
{
    if (m_current != kNoCode)
    {
        PutCode(m_current);
        m_codes.Widen(m_earlyChange);
    }
    PutCode(lzw::kEndCode);
    // The unsigned negation wraps, which gives the distance to the next whole byte: 13 bits get 3
    // more, 16 get none.
    const uint32_t padding = -m_bitCount % 8;
    m_bitBuffer <<= padding;
    m_bitCount += padding;
    m_ended = true;
}
