// What the options and the size of an image mean for its rows; common to both directions.
#pragma once

#include "codecs/fax/fax_codes.h"
#include "codecs/fax/fax_types.h"

namespace fax
{

struct Format
{
    FaxOptions options = FaxOptions::None;
    uint32_t columns = 0;
    uint32_t rows = 0;
    uint32_t k = 1;

    bool Has(FaxOptions option) const { return HasFlag(options, option); }
    bool IsGroup4() const { return Has(FaxOptions::TwoDimensional) && !Has(FaxOptions::Group3); }
    bool HasTagBits() const { return Has(FaxOptions::TwoDimensional) && Has(FaxOptions::Group3); }
    bool WhiteBit() const { return !Has(FaxOptions::BlackIs1); }
    uint32_t EndEols() const { return IsGroup4() ? kGroup4EndEols : kGroup3EndEols; }

    // The bits that follow the pixels of a raw row.
    uint32_t RowPadding() const
    {
        if (Has(FaxOptions::RowPerCall))
            return 0;
        return -columns % Boundary(FaxOptions::PadRows8, FaxOptions::PadRows16, FaxOptions::PadRows32);
    }

    // The fill bits between two encoded rows, at `position` bits from the start of the data.
    uint32_t FillBits(uint32_t position) const
    {
        const uint32_t aligned = position + (Has(FaxOptions::AlignedEol) ? kEol.length : 0);
        return -aligned % Boundary(FaxOptions::AlignCodes8, FaxOptions::AlignCodes16, FaxOptions::AlignCodes32);
    }

private:
    uint32_t Boundary(FaxOptions to8, FaxOptions to16, FaxOptions to32) const
    {
        return Has(to32) ? 32 : Has(to16) ? 16 : Has(to8) ? 8 : 1;
    }
};

} // namespace fax
