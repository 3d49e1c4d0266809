// Turns a row of any raster format into a row of grey or true colour: the common core of blits, page conversion and
// the converting resamplers.
#pragma once

#include "imaging/colour.h"
#include "imaging/pixel_format.h"

// A Mono source starts `firstBit` % 8 bits into its first byte. Only Mono and Indexed sources need the palette.
using RowConverter = void (*)(uint8_t* destination, const uint8_t* source, uint32_t count, uint32_t firstBit,
                              const Palette* palette);

// Null for a Mono or Indexed destination, and for what is no raster format. With `blend`, a source that has alpha is
// blended over the destination, which the converter then reads too.
RowConverter SelectRowConverter(PixelFormat destination, PixelFormat source, bool blend = false);
