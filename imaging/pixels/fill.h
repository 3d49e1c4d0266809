// Filling a rectangle with a colour, and setting one channel of it. A null rectangle is the whole picture.
#pragma once

#include "imaging/page_info.h"
#include "imaging/pixels/options.h"

// May add the colour to the page's palette. A cancel leaves the rows that are filled already.
using FillRoutine = ResultCode (*)(PageInfo& page, const Rect* rect, Colour colour, PixelOpFlags flags,
                                   ProgressRecord& progress);

// A channel of an indexed page is one of its palette, so the rectangle must then be the whole picture.
using FillChannelRoutine = ResultCode (*)(PageInfo& page, Channel channel, const Rect* rect, uint8_t value,
                                          ProgressRecord& progress);

// Like every selector, these answer null for a format that they cannot serve, and name the format that they need.
FillRoutine SelectFillRoutine(PixelFormat format, PixelFormat& needed);
FillChannelRoutine SelectFillChannelRoutine(PixelFormat format, PixelFormat& needed, Channel channel);

// Writes `count` copies of a pixel of one to four bytes.
void RepeatPixel(uint8_t* pixels, size_t count, ByteSpan pixel);

// The bytes of a pixel of the format, from a colour whose index or grey level Page_ResolveColour has put in.
std::array<uint8_t, 4> PixelBytesOf(PixelFormat format, Colour resolved);

// Turns the colour into a pixel value where the page is indexed or grey, adding to its palette if the flags say so.
ResultCode Page_ResolveColour(PageInfo& page, Colour& colour, PixelOpFlags flags);
