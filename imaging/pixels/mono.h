// Runs and regions of 1-bit pixels.
#pragma once

#include "foundation/frame_buffers/frame_buffer.h"

#include <optional>

// Some neighbouring pixels of a row, which need not start or end on a byte. The pixels around them are never changed.
class BitRun
{
public:
    // `count` is not 0.
    BitRun(uint32_t first, uint32_t count);

    void Fill(uint8_t* row, bool bit) const;
    bool IsAll(const uint8_t* row, bool bit) const;

private:
    size_t InnerBytes() const { return m_last > m_first ? m_last - m_first - 1 : 0; }

    uint32_t m_first;
    uint32_t m_last;
    uint8_t m_firstMask;
    uint8_t m_lastMask;
};

// Tells the bit that every pixel of a rectangle of a 1-bit frame has, or nothing when both values occur.
ResultCode Mono_RegionColors(CFrameBuffer& frame, const Rect& rect, std::optional<bool>& onlyBit);

// Writes `count` pixels in reverse order. The bits after the last become 0.
void MirrorBitRow(const uint8_t* source, uint8_t* destination, uint32_t count);

// Packs one bit for each byte: 1 where the byte is not 0. The bits after the last become 0.
void PackBitRow(const uint8_t* bytes, uint8_t* bits, uint32_t count);
