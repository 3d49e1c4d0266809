// The families of the enumerated colour spaces of ISO/IEC 15444.
#pragma once

#include <cstdint>

enum class JpxColourKind : uint32_t
{
    Unknown,
    Bilevel,
    Greyscale,
    Rgb, // with the luminance-chrominance spaces
    Cmyk,
    Lab,
    IccProfile,
};

namespace jpx
{

struct ColourSpace
{
    uint32_t number;
    JpxColourKind kind;
    uint32_t colours; // 0 when unknown
};

constexpr ColourSpace DescribeColourSpace(uint32_t number)
{
    using enum JpxColourKind;
    constexpr ColourSpace kSpaces[] = {
        {0, Bilevel, 1},    // black is 1
        {1, Rgb, 3},        // YCbCr(1)
        {3, Rgb, 3},        // YCbCr(2)
        {4, Rgb, 3},        // YCbCr(3)
        {9, Rgb, 3},        // PhotoYCC
        {11, Cmyk, 3},      // CMY
        {12, Cmyk, 4},      // CMYK
        {13, Cmyk, 4},      // YCCK
        {14, Lab, 3},       // CIELab
        {15, Bilevel, 1},   // white is 1
        {16, Rgb, 3},       // sRGB
        {17, Greyscale, 1}, // sRGB's grey
        {18, Rgb, 3},       // sYCC
        {19, Lab, 3},       // CIEJab
        {20, Rgb, 3},       // e-sRGB
        {21, Rgb, 3},       // ROMM-RGB
    };
    for (const ColourSpace& space : kSpaces)
    {
        if (space.number == number)
            return space;
    }
    return {number, Unknown, 0};
}

} // namespace jpx
