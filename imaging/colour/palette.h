// Colour distances, and searching and extending a palette. Reserved bytes never count.
#pragma once

#include "foundation/result.h"
#include "imaging/colour.h"
#include "imaging/pixels/options.h"

#include <optional>
#include <span>

// The squares of the differences from -255 to 255. Written once while the library loads, by ColorDist_InitTables.
extern uint32_t SquaredDifferenceTable[511];

void ColorDist_InitTables();

inline uint32_t ColorDistance(RgbQuad a, RgbQuad b)
{
    const uint32_t* squares = SquaredDifferenceTable + UINT8_MAX;
    return squares[a.blue - b.blue] + squares[a.green - b.green] + squares[a.red - b.red];
}

struct NearestEntry
{
    uint8_t index = 0;
    uint32_t distance = UINT32_MAX;

    // Of equally near entries, the first that is offered stays.
    void Offer(uint32_t candidate, uint32_t candidateDistance)
    {
        if (candidateDistance < distance)
            *this = {static_cast<uint8_t>(candidate), candidateDistance};
    }
};

// Of equally near entries, the lowest; entry 0 when there are none.
NearestEntry Palette_NearestWithDistance(const Palette& palette, uint32_t count, RgbQuad colour);
uint8_t Palette_Nearest(const Palette& palette, uint32_t count, Colour colour);

// Of equal entries, the highest.
std::optional<uint8_t> Palette_FindExact(const Palette& palette, uint32_t count, RgbQuad colour);

// Replaces the red, green and blue of the colour by its pixel value. A grey page passes no palette.
ResultCode Palette_ColorToPixel(Colour& colour, ColourMode mode, Palette* palette, uint32_t& count, uint32_t capacity);

enum class MergeFlags : uint32_t
{
    None = 0,
    Approximate = 1, // a colour that finds no room takes its nearest entry
    OnlyTest = 0x8000,
};
DEFINE_FLAG_OPERATORS(MergeFlags)

using IndexMap = std::array<uint8_t, kPaletteSize>;

// Gives each of at most 256 colours an entry, appending those that the palette lacks, the most distant first. False,
// with nothing changed, when they do not fit.
[[nodiscard]] bool Palette_MergeColors(Palette& palette, uint32_t& count, std::span<const RgbQuad> colours,
                                       uint32_t capacity, IndexMap& map, MergeFlags flags);
