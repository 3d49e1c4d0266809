// Turns the rows of a page into the rows of a bitmap file.
#pragma once

#include "foundation/byte_writer.h"
#include "imaging/pixel_format.h"
#include "imaging/properties/keys.h"

using BmpRowPacker = void (*)(uint8_t* stored, const uint8_t* row, uint32_t width);

// Null when a page of the format cannot be stored as the image type.
BmpRowPacker SelectBmpRowPacker(ImageType type, PixelFormat format);

// Appends the RLE4 or RLE8 form of a packed row, with its end of line.
void EncodeBmpRuns(ByteSpan packed, uint32_t width, uint32_t bitCount, ByteWriter& out);
