// The grid of square cells over the visible colours by which 24-bit LogLuv numbers its chromaticities.
#pragma once

#include <cstdint>

// CIE 1976 u' and v'.
struct Chromaticity
{
    double u;
    double v;
};

// The middle of the cell; neutral for a number beyond the last.
Chromaticity ChromaticityOfCell(uint32_t cell);
