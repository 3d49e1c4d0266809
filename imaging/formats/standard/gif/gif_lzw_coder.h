// What the two directions of GIF's LZW coding must agree on: the special codes, and the width of each code.
#pragma once

#include <cstdint>

class GifLzwCoder
{
public:
    static constexpr uint32_t kLargestWidth = 12;
    static constexpr uint32_t kTableSize = 1u << kLargestWidth;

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
    uint32_t CodeWidth() const { return m_width; }

    // After a clear code.
    void ResetWidth()
    {
        m_width = m_minimumCodeSize + 1;
        m_codeCounter = FirstFreeCode();
    }

    // After every code.
    void CountCode()
    {
        if (m_width < kLargestWidth && ++m_codeCounter > 1u << m_width)
            ++m_width;
    }

private:
    uint32_t m_minimumCodeSize = 0;
    uint32_t m_width = 0;
    uint32_t m_codeCounter = 0;
};
