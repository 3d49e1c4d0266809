/*
 * Allocates a component's sample rows for one band and picks, once per component, the function
 * that Upsample will call for every row to stretch the samples horizontally.
 */
#include "codecs/jpeg/decoder/block_writer.h"

#include <cstring>

namespace jpeg
{
namespace
{

template <uint32_t Copies>
void Replicate(const uint8_t* samples, Sampling, uint8_t* pixels, uint32_t width, uint32_t gap)
{
    if (Copies == 1 && gap == 1)
    {
        std::memcpy(pixels, samples, width);
        return;
    }
#pragma GCC unroll 8
    for (size_t x = 0; x < width; ++x)
        pixels[x * gap] = samples[x / Copies];
}

void SpreadUnevenly(const uint8_t* samples, Sampling sampling, uint8_t* pixels, uint32_t width, uint32_t gap)
{
    // With factor 2 of 3, the pixels 0 to 5 take the samples 0, 0, 1, 2, 2, 3.
    for (uint32_t x = 0; x < width; ++x)
        pixels[x * gap] = samples[x * sampling.factor / sampling.largest];
}

} // namespace

bool CJpegBlockWriter::Setup(uint32_t blocksPerRow, Sampling horizontal, Sampling vertical)
{
    // Indexed by the ratio less one, so factors must lie between 1 and 4.
    constexpr Spread kByRatio[] = {Replicate<1>, Replicate<2>, Replicate<3>, Replicate<4>};

    const bool even = horizontal.largest % horizontal.factor == 0;
    m_spread = even ? kByRatio[horizontal.largest / horizontal.factor - 1] : SpreadUnevenly;
    m_horizontal = horizontal;
    m_vertical = vertical;
    m_stride = blocksPerRow * kBlockSide;
    m_samples = CMemBlock(uint64_t{m_stride} * vertical.factor * kBlockSide);
    return static_cast<bool>(m_samples);
}

} // namespace jpeg
