// Finds the index of a colour that a palette holds exactly, in one table look-up for each channel.
#pragma once

#include "foundation/memory/owned.h"
#include "imaging/colour.h"

#include <optional>

class CExactColorMap : public CMemObject
{
public:
    // The colour's index, which is the next free one for a new colour. Nothing when all 256 are taken.
    std::optional<uint8_t> ExactColorMap_Add(RgbQuad colour);

    // For a colour that was added.
    uint8_t IndexOf(RgbQuad colour) const
    {
        return static_cast<uint8_t>(m_byRed[m_byGreen[m_byBlue[colour.blue]][colour.green]][colour.red] - 1);
    }

private:
    // Tables and colours are numbered from 1; table 0 of each level stays empty and stands for those that are missing.
    using Table = std::array<uint16_t, 256>;

    Table m_byBlue{};
    std::array<Table, kPaletteSize + 1> m_byGreen{};
    std::array<Table, kPaletteSize + 1> m_byRed{};
    uint16_t m_greenTables = 0;
    uint16_t m_redTables = 0;
    uint16_t m_colours = 0;
};
