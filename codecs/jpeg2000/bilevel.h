// Packs rows of a byte a pixel into rows of a bit a pixel.
#pragma once

#include "foundation/bytes.h"

// A sample of `threshold` or more becomes a 1; the first is bit 7, and the last byte is filled with 0. `packed` may be
// the samples' own place, or lie before it.
inline ByteSpan PackBilevelRow(ByteSpan samples, uint8_t threshold, uint8_t* packed)
{
    size_t length = 0;
    for (size_t first = 0; first < samples.size(); first += 8)
    {
        uint32_t bits = 0;
        for (size_t x = first; x < first + 8; ++x)
            bits = bits << 1 | (x < samples.size() && samples[x] >= threshold);
        packed[length++] = static_cast<uint8_t>(bits);
    }
    return {packed, length};
}
