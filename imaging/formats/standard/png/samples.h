// Converts rows between the sample depths of PNG and the bytes of a page.
#pragma once

#include "foundation/bytes.h"
#include "imaging/formats/standard/png/png_header.h"

// Fills `samples`, a byte each, from a stored row. Indices keep their values; levels are stretched or rounded to 0-255.
void UnpackIndices(const uint8_t* stored, uint32_t bitDepth, MutableByteSpan samples);
void UnpackLevels(const uint8_t* stored, uint32_t bitDepth, MutableByteSpan samples);

// A group of short rows a fixed distance apart, as they lie inflated and in a band of the page: the stored rows, and as
// many rows of samples for them to fill.
struct RowGroup
{
    const uint8_t* stored;
    size_t storedStride;
    uint8_t* samples;
    ptrdiff_t sampleStride;
    uint32_t rows;
};

// As above, for each row of a group, `perRow` samples a row; a row of a few bytes costs a few instructions rather than
// a call.
void UnpackIndices(const RowGroup& group, uint32_t bitDepth, uint32_t perRow);
void UnpackLevels(const RowGroup& group, uint32_t bitDepth, uint32_t perRow);

// Copies the first `bytes` of each stored row of a group.
void CopyRows(const RowGroup& group, size_t bytes);

// Stores samples of a byte each. Below 8 bits they must fit the depth already; at 16 bits they are stretched.
void PackSamples(ByteSpan samples, uint32_t bitDepth, uint8_t* stored);

// Move the pixels of a pass between their columns in a page row and a row of their own. Pixels have 1 bit or whole
// bytes. Scattering puts `columns` pixels of the pass into a row, or a piece of one that starts on a multiple of the
// pass's column step.
void ScatterPassPixels(const uint8_t* passRow, const PngPass& pass, uint32_t bitsPerPixel, uint32_t columns,
                       uint8_t* pageRow);
void ExtractPassPixels(const uint8_t* pageRow, const PngPass& pass, uint32_t bitsPerPixel, uint32_t width,
                       uint8_t* passRow);
