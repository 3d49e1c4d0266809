/*
 * Builds strings of pixels greedily: m_prefix is the code of the longest known string so far, and
 * a pixel that does not extend it sends it out. Single-pixel codes wait in m_held, so that the
 * Buffered policy can take them back when the table is full. Codes are packed into bits and bits
 * into sub-blocks; Finish must come last, to send what still waits.
 */
#include "imaging/formats/standard/gif/gif_lzw_encoder.h"

#include <algorithm>
#include <utility>

GifLzwEncoder::GifLzwEncoder(BufferedOutput& output, uint32_t minimumCodeSize, uint32_t reservedCodes,
                             GifFullTablePolicy policy)
    : m_output(output), m_policy(policy)
{
    SetMinimumCodeSize(std::max(minimumCodeSize, kSmallestCodeSize));

    // The pixels that are taken back must not fill the new table.
    m_tableEnd = kTableSize - std::min(reservedCodes, kTableSize - FirstFreeCode() - kPushbackSize);
    Clear();
}

void GifLzwEncoder::Encode(ByteSpan pixels)
{
    const auto mask = static_cast<uint8_t>(ClearCode() - 1);
    for (const uint8_t pixel : pixels)
        EncodePixel(pixel & mask);
}

void GifLzwEncoder::Finish()
{
    if (m_prefix != kNoCode)
        PutPrefix();
    PutHeldCodes();
    PutCode(EndCode());
    // Zeros fill up the last byte; without them its bits would stay in m_bits.
    if (m_bitCount != 0)
        PutBits(0, 8 - m_bitCount);
    if (m_subBlockSize != 0)
        WriteSubBlock();
    m_output.Byte(0);
}

void GifLzwEncoder::EncodePixel(uint8_t pixel)
{
    if (m_prefix == kNoCode)
    {
        m_prefix = pixel;
        return;
    }
    // Zero marks an empty slot. The reference stays in use below, where the new string is put into
    // that same slot.
    uint32_t& slot = m_strings.FindSlot(m_prefix, pixel);
    if (slot != 0)
    {
        m_prefix = static_cast<uint16_t>(lzw::Dictionary::CodeIn(slot));
        return;
    }

    const bool wasFull = m_nextFree == m_tableEnd;
    if (wasFull && m_policy == GifFullTablePolicy::Buffered && m_prefix < ClearCode())
        return ClearAndTakeBack(pixel);
    if (!wasFull)
        slot = lzw::Dictionary::SlotFor(m_prefix, pixel, m_nextFree++);
    PutPrefix();
    m_prefix = pixel;
    // m_prefix outlives Clear, since a single pixel is valid in an empty table.
    if (wasFull || (m_nextFree == m_tableEnd && m_policy == GifFullTablePolicy::ImmediateClear))
        Clear();
}

// Widths are given as codes are written, so those that are taken back leave no trace.
void GifLzwEncoder::ClearAndTakeBack(uint8_t pixel)
{
    const uint32_t taken = std::min(m_heldCount, kMostTakenBack);
    m_heldCount -= taken;
    std::array<uint8_t, kPushbackSize> pushback;
    auto end = std::copy_n(m_held.begin() + m_heldCount, taken, pushback.begin());
    *end++ = static_cast<uint8_t>(std::exchange(m_prefix, kNoCode));
    *end++ = pixel;
    Clear();
    // At most 512 pixels go back and make at most 511 strings, which the constructor has left room
    // for, so this cannot lead to another clear.
    Encode({pushback.begin(), end});
}

void GifLzwEncoder::PutPrefix()
{
    if (m_prefix < ClearCode())
    {
        m_held[m_heldCount++] = static_cast<uint8_t>(m_prefix);
        return;
    }
    PutHeldCodes();
    PutCode(m_prefix);
}

void GifLzwEncoder::PutHeldCodes()
{
    for (const uint8_t code : ByteSpan(m_held).first(std::exchange(m_heldCount, 0)))
        PutCode(code);
}

void GifLzwEncoder::Clear()
{
    // Held codes and the clear code itself still go out at the old width, so the reset has to
    // follow them.
    PutHeldCodes();
    PutCode(ClearCode());
    ResetWidth();
    m_nextFree = FirstFreeCode();
    m_strings.Clear();
}

void GifLzwEncoder::PutCode(uint32_t code)
{
    PutBits(code, CodeWidth());
    CountCode();
}

void GifLzwEncoder::PutBits(uint32_t bits, uint32_t count)
{
    // The low bits go first: codes 4 and then 1, at three bits each, make 4 + 8 = 12.
    m_bits |= bits << m_bitCount;
    for (m_bitCount += count; m_bitCount >= 8; m_bitCount -= 8, m_bits >>= 8)
    {
        if (m_subBlockSize == m_subBlock.size())
            WriteSubBlock();
        m_subBlock[m_subBlockSize++] = static_cast<uint8_t>(m_bits);
    }
}

void GifLzwEncoder::WriteSubBlock()
{
    m_output.Byte(static_cast<uint8_t>(m_subBlockSize));
    m_output.Bytes(ByteSpan(m_subBlock).first(std::exchange(m_subBlockSize, 0)));
}
