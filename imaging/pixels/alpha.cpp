#include "imaging/pixels/alpha.h"

#include <iterator>

uint16_t AlphaMulTable[256][256];
uint8_t Div255Table[65536];
uint8_t UnpremultiplyTable[256][256];

namespace
{

// Two products are added before each division, so each carries half of the rounding.
constexpr uint32_t kHalfRounding = 63;
constexpr uint32_t kLevels = 256;

// Each premultiplied value goes back to the middle of the run of values that give it.
void BuildUnpremultiplyRow(uint32_t alpha)
{
    const auto premultiplied = [alpha](uint32_t value) { return (value * alpha + 2 * kHalfRounding) / kOpaque; };
    for (uint32_t first = 0, end = 0; first < kLevels; first = end)
    {
        while (end < kLevels && premultiplied(end) == premultiplied(first))
            ++end;
        UnpremultiplyTable[alpha][premultiplied(first)] = static_cast<uint8_t>((first + end) / 2);
    }
}

} // namespace

void BuildAlphaTables()
{
    for (uint32_t x = 0; x < std::size(Div255Table); ++x)
        Div255Table[x] = static_cast<uint8_t>(x / kOpaque);
    for (uint32_t alpha = 0; alpha < kLevels; ++alpha)
    {
        for (uint32_t value = 0; value < kLevels; ++value)
            AlphaMulTable[alpha][value] = static_cast<uint16_t>(alpha * value + kHalfRounding);
        BuildUnpremultiplyRow(alpha);
    }
}

void BlendRow32Over32(uint8_t* destination, const uint8_t* source, uint32_t count)
{
    for (; count != 0; --count, destination += 4, source += 4)
    {
        for (int channel = 0; channel < 3; ++channel)
            destination[channel] = Blend(source[3], source[channel], destination[channel]);
    }
}
