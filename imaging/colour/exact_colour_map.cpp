/*
 * Walks a colour's tables from blue over green to red, numbers what is missing, and reads the
 * index back.
 */
#include "imaging/colour/exact_colour_map.h"

namespace
{

uint16_t NumberIfNew(uint16_t& link, uint16_t& count)
{
    if (link == 0 && count < kPaletteSize)
        link = ++count;
    return link;
}

} // namespace

std::optional<uint8_t> CExactColorMap::ExactColorMap_Add(RgbQuad colour)
{
    const uint16_t greenTable = NumberIfNew(m_byBlue[colour.blue], m_greenTables);
    const uint16_t redTable = NumberIfNew(m_byGreen[greenTable][colour.green], m_redTables);
    // With 256 red tables taken, a new one gets 0, and table 0 must not be written.
    if (redTable == 0 || NumberIfNew(m_byRed[redTable][colour.red], m_colours) == 0)
        return std::nullopt;
    return IndexOf(colour);
}
