// Palettes that a file stores as red, green and blue bytes.
#pragma once

#include "imaging/colour.h"
#include "imaging/formats/buffered_output.h"

#include <algorithm>

inline constexpr uint32_t kTripleSize = 3;
using RgbTriples = std::array<uint8_t, kPaletteSize * kTripleSize>;

// Sets as many entries as there are whole triples.
inline void UnpackTriples(ByteSpan triples, Palette& palette)
{
    for (size_t i = 0; i < std::min(triples.size() / kTripleSize, palette.size()); ++i)
    {
        const uint8_t* triple = &triples[i * kTripleSize];
        palette[i] = {triple[2], triple[1], triple[0]};
    }
}

inline void WriteTriples(BufferedOutput& output, const Palette& palette, uint32_t count)
{
    for (const RgbQuad entry : std::span(palette).first(count))
        output.Bytes(std::array{entry.red, entry.green, entry.blue});
}
