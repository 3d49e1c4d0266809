// What a decoder asks to have done to a page once its pixels are in, and what a writer asks of the conversion before
// it.
#pragma once

#include "foundation/memory/array.h"

enum class PageOpCode : uint32_t
{
    KeepChannels = 0,
    SwapGreenRed = 1,
    SwapBlueRed = 2,
    RotateChannelsUp = 3, // bytes 0, 1, 2 take the old bytes 2, 0, 1
    SwapBlueGreen = 4,
    RotateChannelsDown = 5, // bytes 0, 1, 2 take the old bytes 1, 2, 0
    Invert = 6,
    Mirror = 7,
    FlipRows = 8,
    Rotate180 = 9,
    Rotate270 = 10, // counter-clockwise, as is the next
    Rotate90 = 11,
    Gamma = 12,

    // Options of the pixel converter, which mean nothing to a decoded page.
    PaletteMode = 13,
    Dither = 14,
};

enum class PaletteMode : uint32_t
{
    Given = 0, // map to the palette that the destination holds
    Optimal = 1,
};

struct PageOp
{
    PageOpCode code = PageOpCode::KeepChannels;
    uint32_t value = 0;
    double gamma = 0;
};

constexpr PageOp GammaOp(double gamma)
{
    return {PageOpCode::Gamma, 0, gamma};
}

constexpr PageOp PaletteModeOp(PaletteMode mode)
{
    return {PageOpCode::PaletteMode, static_cast<uint32_t>(mode)};
}

constexpr PageOp DitherOp(bool dither)
{
    return {PageOpCode::Dither, dither};
}

// Applied in order: `ops.Append({PageOpCode::FlipRows})`.
using PageOpList = CArray<PageOp>;
