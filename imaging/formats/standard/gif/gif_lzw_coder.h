// What the two directions of GIF's LZW coding must agree on: the special codes, and the width of each code. The
// numbering is LZW's own, for roots as wide as the minimum code size and a width that grows on time.
#pragma once

#include "codecs/lzw/lzw_codes.h"

#include <utility>

class GifLzwCoder
{
public:
    static constexpr uint32_t kLargestWidth = lzw::kMaxCodeSize;
    static constexpr uint32_t kTableSize = lzw::kCodeCount;

protected:
    // Less than kLargestWidth. Codes below the clear code stand for single pixels.
    void SetMinimumCodeSize(uint32_t size)
    {
        m_minimumCodeSize = size;
        ResetWidth();
    }

    uint32_t ClearCode() const { return 1u << m_minimumCodeSize; }
    uint32_t EndCode() const { return ClearCode() + 1; }
    uint32_t FirstFreeCode() const { return ClearCode() + 2; }
    uint32_t CodeWidth() const { return m_codes.codeSize; }

    // The decoder's table, which gains a string with every code but the first after a clear code.
    const lzw::CodeSpace& Codes() const { return m_codes; }

    // After a clear code.
    void ResetWidth()
    {
        m_codes = lzw::CodeSpace::AfterClear(m_minimumCodeSize);
        m_afterClear = true;
    }

    // After every other code.
    void CountCode()
    {
        if (std::exchange(m_afterClear, false))
            m_codes.Widen(kOnTime);
        else if (!m_codes.IsFull())
            m_codes.Advance(kOnTime);
    }

private:
    static constexpr uint32_t kOnTime = 0; // the early change of TIFF's LZW, which GIF does not make

    uint32_t m_minimumCodeSize = 0;
    lzw::CodeSpace m_codes;
    bool m_afterClear = true;
};
