#include "pdf/filters/lzw_coders.h"

#include "codecs/codec_results.h"
#include "pdf/filters/stream_reader.h"

#include <algorithm>

namespace
{

constexpr uint32_t kClearCode = PdfLzwCodeWidth::kClearCode;
constexpr uint32_t kEndCode = PdfLzwCodeWidth::kEndCode;
constexpr uint32_t kFirstFreeCode = PdfLzwCodeWidth::kFirstFreeCode;
constexpr uint32_t kCodeCount = PdfLzwCodeWidth::kCodeCount;

// A first code of 1 is taken for a clear code whose bits are in the other order.
constexpr uint32_t kReversedClearCode = 1;

uint8_t TakeFront(ByteSpan& input)
{
    const uint8_t byte = input.front();
    input = input.subspan(1);
    return byte;
}

} // namespace

ResultCode LzwDecoderState::Run(ByteSpan& input, MutableByteSpan& output)
{
    while (!m_ended)
    {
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

bool LzwDecoderState::ReadCode(ByteSpan& input, uint32_t& code)
{
    const uint32_t width = m_width.Bits();
    for (; m_bitCount < width; m_bitCount += 8)
    {
        if (input.empty())
            return false;
        const uint32_t byte = TakeFront(input);
        m_bitBuffer =
            m_order == BitOrder::LeastSignificantFirst ? m_bitBuffer | byte << m_bitCount : m_bitBuffer << 8 | byte;
    }
    m_bitCount -= width;

    if (m_order == BitOrder::Undecided)
    {
        const bool reversed = m_bitBuffer >> m_bitCount == kReversedClearCode;
        m_order = reversed ? BitOrder::LeastSignificantFirst : BitOrder::MostSignificantFirst;
        if (reversed)
            m_bitBuffer = ByteSwap(static_cast<uint16_t>(m_bitBuffer));
    }
    const uint32_t mask = (1u << width) - 1;
    if (m_order == BitOrder::MostSignificantFirst)
        code = m_bitBuffer >> m_bitCount & mask;
    else
    {
        code = m_bitBuffer & mask;
        m_bitBuffer >>= width;
    }
    return true;
}

ResultCode LzwDecoderState::TakeCode(uint32_t code)
{
    if (code == kClearCode || code == kEndCode)
    {
        m_ended = code == kEndCode;
        m_next = kFirstFreeCode;
        m_previous = kNoCode;
        m_width.Reset();
        return kOk;
    }
    if (m_previous == kNoCode && code > kEndCode)
        return kPdfStreamCorrupted;

    code = std::min(code, m_next);
    const bool defines = m_previous != kNoCode && m_next < kCodeCount;
    if (defines)
    {
        // Right already if `code` is this very entry, whose string begins like the previous one.
        m_prefix[m_next] = static_cast<uint16_t>(m_previous);
        m_lastByte[m_next] = m_firstByte;
    }
    Spell(code);
    if (defines)
    {
        m_lastByte[m_next++] = m_firstByte;
        m_width.Follow(m_next);
    }
    m_previous = code;
    return kOk;
}

// A prefix is always lower than its code, so the string fits.
void LzwDecoderState::Spell(uint32_t code)
{
    uint8_t* start = std::end(m_string);
    for (; code >= kFirstFreeCode; code = m_prefix[code])
        *--start = m_lastByte[code];
    m_firstByte = static_cast<uint8_t>(code);
    *--start = m_firstByte;
    m_pending = {start, std::end(m_string)};
}

LzwEncoderState::LzwEncoderState(bool earlyChange) : m_width(earlyChange)
{
    ClearTable();
}

ResultCode LzwEncoderState::Run(ByteSpan& input, MutableByteSpan& output, bool finish)
{
    for (;;)
    {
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

void LzwEncoderState::TakeByte(uint8_t byte)
{
    if (m_current == kNoCode)
    {
        m_current = byte;
        return;
    }
    uint16_t& extension = m_extension[m_current][byte];
    if (extension != 0)
    {
        m_current = extension;
        return;
    }
    PutCode(m_current);
    m_width.Follow(m_next);
    extension = static_cast<uint16_t>(m_next);
    m_slotOfCode[m_next++] = &extension;
    m_current = byte;
    if (m_next == kCodeCount)
    {
        PutCode(byte);
        ClearTable();
    }
}

void LzwEncoderState::PutCode(uint32_t code)
{
    m_bitBuffer = m_bitBuffer << m_width.Bits() | code;
    m_bitCount += m_width.Bits();
}

void LzwEncoderState::ClearTable()
{
    PutCode(kClearCode);
    while (m_next > kFirstFreeCode)
        *m_slotOfCode[--m_next] = 0;
    m_current = kNoCode;
    m_width.Reset();
}

void LzwEncoderState::PutEnd()
{
    if (m_current != kNoCode)
    {
        PutCode(m_current);
        m_width.Follow(m_next);
    }
    PutCode(kEndCode);
    const uint32_t padding = -m_bitCount % 8;
    m_bitBuffer <<= padding;
    m_bitCount += padding;
    m_ended = true;
}
