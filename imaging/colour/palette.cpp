/*
 * Finds palette entries by linear search and turns colours into pixel values, either entry indices
 * or grays. Distances come from a table of squares that ColorDist_InitTables must fill first:
 * until then it holds zeros, and nearest searches settle on entry 0. Some modes may append to the
 * palette, which raises the caller's count along with it. Merging first sorts colours into known
 * and new without touching the palette, and writes only once the outcome is certain.
 */
#include "imaging/colour/palette.h"

#include "imaging/results.h"

#include <algorithm>

uint32_t SquaredDifferenceTable[511];

namespace
{

// Outside Nearest, only a colour equal to the gray made from its own red passes; the others give
// nullopt.
std::optional<uint8_t> GrayValue(RgbQuad colour, ColourMode mode)
{
    if (mode == ColourMode::Nearest || SameColour(colour, GrayEntry(colour.red)))
        return GrayOf(colour);
    return std::nullopt;
}

std::optional<uint8_t> PixelValue(Colour colour, ColourMode mode, Palette* palette, uint32_t& count, uint32_t capacity)
{
    const RgbQuad entry = ToRgbQuad(colour);
    // The index travels in the red channel and must lie below the count, with or without a
    // palette.
    if (mode == ColourMode::Index)
        return entry.red < count ? std::optional(entry.red) : std::nullopt;
    if (!palette)
        return GrayValue(entry, mode);
    if (mode == ColourMode::Nearest)
        return Palette_Nearest(*palette, count, colour);

    const std::optional<uint8_t> found = Palette_FindExact(*palette, count, entry);
    // Past this test the mode allows appending and there is room, so the colour takes the entry at
    // `count`.
    if (found || mode == ColourMode::Exact || count >= capacity)
        return found;
    (*palette)[count] = {entry.blue, entry.green, entry.red};
    return static_cast<uint8_t>(count++);
}

// A colour that a palette lacks.
struct Newcomer
{
    uint32_t position;
    uint32_t distance;
};

} // namespace

void ColorDist_InitTables()
{
    // Slot 0 holds the square of -255 and slot 255 that of 0, which is why ColorDistance indexes
    // from the table's middle. A difference of 3 lands in slot 258, which holds 9.
    int32_t difference = -UINT8_MAX;
    for (uint32_t& square : SquaredDifferenceTable)
    {
        square = static_cast<uint32_t>(difference * difference);
        ++difference;
    }
}

NearestEntry Palette_NearestWithDistance(const Palette& palette, uint32_t count, RgbQuad colour)
{
    NearestEntry nearest;
    // A count of 0 still offers entry 0, so the distance is then measured to whatever that entry
    // holds.
    for (uint32_t i = 0; i < std::clamp(count, 1u, kPaletteSize); ++i)
        nearest.Offer(i, ColorDistance(colour, palette[i]));
    return nearest;
}

uint8_t Palette_Nearest(const Palette& palette, uint32_t count, Colour colour)
{
    return Palette_NearestWithDistance(palette, count, ToRgbQuad(colour)).index;
}

std::optional<uint8_t> Palette_FindExact(const Palette& palette, uint32_t count, RgbQuad colour)
{
    for (uint32_t i = std::min(count, kPaletteSize); i-- > 0;)
    {
        if (SameColour(palette[i], colour))
            return static_cast<uint8_t>(i);
    }
    return std::nullopt;
}

ResultCode Palette_ColorToPixel(Colour& colour, ColourMode mode, Palette* palette, uint32_t& count, uint32_t capacity)
{
    const std::optional<uint8_t> value = PixelValue(colour, mode, palette, count, capacity);
    if (!value)
        return kImgInvalidColour;
    colour = MakeColour(*value, *value, *value, ToRgbQuad(colour).reserved);
    return kOk;
}

bool Palette_MergeColors(Palette& palette, uint32_t& count, std::span<const RgbQuad> colours, uint32_t capacity,
                         IndexMap& map, MergeFlags flags)
{
    uint32_t used = std::min(count, capacity);
    // Kept apart from `map`, so that a refusal leaves the caller's map as it was.
    IndexMap places{};
    std::array<Newcomer, kPaletteSize> list;
    uint32_t newCount = 0;
    for (uint32_t i = 0; i < colours.size(); ++i)
    {
        if (const std::optional<uint8_t> found = Palette_FindExact(palette, used, colours[i]))
            places[i] = *found;
        else
            list[newCount++] = {i, Palette_NearestWithDistance(palette, used, colours[i]).distance};
    }
    // With 250 entries used, 10 newcomers and a capacity of 256, this refuses unless Approximate
    // is set. With it, six newcomers get entries and four take their nearest.
    if (used + newCount > capacity && !HasFlag(flags, MergeFlags::Approximate))
        return false;
    if (HasFlag(flags, MergeFlags::OnlyTest))
        return true;

    // A selection sort that places as it goes. The distances are those to the palette before the
    // merge and are not measured again as entries are added.
    for (std::span rest(list.data(), newCount); !rest.empty(); rest = rest.subspan(1))
    {
        std::swap(rest.front(), *std::ranges::max_element(rest, {}, &Newcomer::distance));
        const uint32_t position = rest.front().position;
        if (used < capacity)
        {
            palette[used] = colours[position];
            places[position] = static_cast<uint8_t>(used++);
        }
        else
            places[position] = Palette_NearestWithDistance(palette, used, colours[position]).index;
    }
    count = used;
    map = places;
    return true;
}
