// The line routines of the region renderer: from the kit's forms to its own two fixed-point ones, from sub-sampled
// lines to the image's grid, and from there to the caller's buffers. A target line is Fixed16 or Fixed32.
#pragma once

#include "codecs/jpeg2000/kit/line.h"

namespace jpx
{

// Sample 0 of a line covers the columns before `phase`, and each later one `factor` more.
struct Expansion
{
    int32_t factor;
    int32_t phase;
};

// Writes all of the source, from column `targetOffset` on. Nothing is clipped.
void ConvertLine(const Line& source, int32_t bitDepth, const Line& target, int32_t targetOffset);

// Fills all of the target, which starts `columnOffset` columns into the expanded line. The last sample is repeated
// when the source is used up, and an empty source gives zeros.
void ConvertExpandLine(const Line& source, Expansion expansion, int32_t bitDepth, const Line& target,
                       int32_t columnOffset);

// The same from one Fixed32 line to another.
void ExpandLine32(const Line& source, Expansion expansion, const Line& target, int32_t columnOffset);

// These write `count` unsigned samples of `precision` bits, rounded and clipped, one every `gap` places.
void TransferTo8(const Line& line, int32_t count, int32_t precision, uint8_t* target, int32_t gap);
void TransferTo16(const Line& line, int32_t count, int32_t precision, uint16_t* target, int32_t gap);

} // namespace jpx
