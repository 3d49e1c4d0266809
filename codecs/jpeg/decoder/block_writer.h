// Collects the samples of one component for a band (a row of MCUs), and spreads them over the band's pixels.
#pragma once

#include "codecs/jpeg/decoder/idct.h"
#include "foundation/memory/owned.h"

namespace jpeg
{

// A component's sampling factor in one direction, and the frame's largest: pixel x takes sample x * factor / largest.
struct Sampling
{
    uint32_t factor = 1;
    uint32_t largest = 1;
};

class CJpegBlockWriter
{
public:
    [[nodiscard]] bool Setup(uint32_t blocksPerRow, Sampling horizontal, Sampling vertical);
    void SetQuantTable(const QuantTable& table) { m_multipliers = MakeMultipliers(table); }

    // The row counts blocks from the top of the band.
    void Store(const Block& block, uint32_t column, uint32_t row)
    {
        InverseDct(block, m_multipliers, m_samples.Data() + (row * m_stride + column) * kBlockSide, m_stride);
    }

    // Writes row `y` of the band to every `gap`th byte of `pixels`.
    void Upsample(uint32_t y, uint8_t* pixels, uint32_t width, uint32_t gap) const
    {
        const uint8_t* samples = m_samples.Data() + y * m_vertical.factor / m_vertical.largest * m_stride;
        m_spread(samples, m_horizontal, pixels, width, gap);
    }

private:
    using Spread = void (*)(const uint8_t* samples, Sampling sampling, uint8_t* pixels, uint32_t width, uint32_t gap);

    Multipliers m_multipliers{};
    CMemBlock m_samples;
    size_t m_stride = 0;
    Sampling m_horizontal;
    Sampling m_vertical;
    Spread m_spread = nullptr;
};

} // namespace jpeg
