// The options of page operations, which the flat interface passes through to the pixel routines.
#pragma once

#include "foundation/flags.h"

#include <cstdint>

// How a caller's colour becomes the pixel value of an indexed or grey page.
enum class ColourMode : uint32_t
{
    Exact = 0,
    Index = 1, // the colour's low byte is the value
    Nearest = 2,
    ExactOrAdd = 3,
};

enum class PixelOpFlags : uint32_t
{
    None = 0,

    // The two low bits are a ColourMode. A blit only asks whether it may take the nearest colour.
    ColourIsIndex = 1,
    NearestColour = 2,
    ExactOrAddColour = 3,

    // A fill or a rotation takes the colour's alpha too; a blit blends by the source's alpha.
    Alpha = 4,
};
DEFINE_FLAG_OPERATORS(PixelOpFlags)

constexpr ColourMode ColourModeOf(PixelOpFlags flags)
{
    return static_cast<ColourMode>(flags & PixelOpFlags::ExactOrAddColour);
}

// The level of a grey page is its Blue channel.
enum class Channel : uint32_t
{
    Blue,
    Green,
    Red,
    Alpha,
};

enum class ResizeFilter : uint32_t
{
    Nearest,
    Box,
    Cubic,
};

// Counter-clockwise.
enum class RightAngle : uint32_t
{
    By90,
    By180,
    By270,
};

enum class DrawFlags : uint32_t
{
    None = 0,
    FillBackground = 0x1, // blend over the page's background colour, not over what the device context shows
    NoBlue = 0x100,
    NoGreen = 0x200,
    NoRed = 0x400,
    Opaque = 0x800,
};
DEFINE_FLAG_OPERATORS(DrawFlags)
