/*
 * Rejects headers whose depth does not suit the colour type, including unknown types, or whose
 * size is zero or too large.
 */
#include "imaging/formats/standard/png/png_header.h"

#include <algorithm>
#include <bit>

namespace
{

bool AllowsDepth(PngColourType type, uint8_t depth)
{
    if (!std::has_single_bit(depth) || depth > 16)
        return false;
    switch (type)
    {
    case PngColourType::Gray:
        return true;
    case PngColourType::Indexed:
        return depth <= 8;
    case PngColourType::Rgb:
    case PngColourType::GrayAlpha:
    case PngColourType::Rgba:
        return depth >= 8;
    }
    return false;
}

} // namespace

bool PngHeader::IsValid() const
{
    // A 1 bit row of 600,000,000 pixels takes 75 MB as stored but 2.4 GB at 32 bits, so it is
    // refused.
    constexpr uint32_t kWidestExpandedPixel = 32;
    return AllowsDepth(colourType, bitDepth) && width != 0 && height != 0 && height <= INT32_MAX &&
           PackedBytes(width, std::max(BitsPerPixel(), kWidestExpandedPixel)) < INT32_MAX;
}
