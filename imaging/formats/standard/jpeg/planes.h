// Moves the colour or the alpha of a page row from and to the samples that JPEG and PNG data hold.
#pragma once

#include "foundation/bytes.h"
#include "imaging/pixel_format.h"

enum class Plane
{
    Colour, // grey, or R, G, B
    Alpha,
};

// Storing colour fills the whole row, and makes it opaque. Storing alpha keeps the row's colour.
void StorePlane(ByteSpan samples, Plane plane, PixelFormat format, uint8_t* row);
void LoadPlane(const uint8_t* row, Plane plane, PixelFormat format, MutableByteSpan samples);
