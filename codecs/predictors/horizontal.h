// Horizontal differencing (TIFF 6.0 section 14): each sample is stored as its difference from the same sample of the
// pixel to its left. TIFF strips use it, and so do the LZW and Flate filters of PDF as their predictor 2.
#pragma once

#include "foundation/bytes.h"

#include <bit>

// Samples of 1, 2, 4, 8 or 16 bits, packed from the most significant bit of each byte; `byteOrder` is that of 16-bit
// ones.
struct HorizontalLayout
{
    uint32_t bitsPerSample = 8;
    uint32_t samplesPerPixel = 1;
    std::endian byteOrder = std::endian::big;
};

// Every step works in place on a row, or on the start of one: each whole sample in it is changed, and the bits of a
// sample that is cut off are left as they are.
using HorizontalStep = void (*)(MutableByteSpan row);

// The undoing step of the layouts that images use most, 8 or 16 bits and 1 to 6 samples a pixel, chosen once for a
// whole image. Null for every other layout.
HorizontalStep HorizontalPredictor_UndoStep(const HorizontalLayout& layout);

// Any layout whose depth is one of those above.
void HorizontalPredictor_Undo(MutableByteSpan row, const HorizontalLayout& layout);
void HorizontalPredictor_Apply(MutableByteSpan row, const HorizontalLayout& layout);
