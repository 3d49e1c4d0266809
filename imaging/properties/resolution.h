// The resolution of a page, between its properties and the pixels per metre that files store.
#pragma once

#include "imaging/properties/prop_list.h"

inline constexpr double kMetresPerInch = 0.0254;

struct Resolution
{
    uint32_t x; // dots per inch
    uint32_t y;
};

// For a 32-bit field. The negative answer to a negative one wraps, as an integer property holds it.
constexpr uint32_t DotsPerInch(int64_t pixelsPerMetre)
{
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(pixelsPerMetre) * kMetresPerInch + 0.5));
}

// Wide, since a parameter may ask for more than a file can hold.
constexpr int64_t PixelsPerMetre(uint32_t dotsPerInch)
{
    return static_cast<int64_t>(dotsPerInch / kMetresPerInch + 0.5);
}

// What a writer is asked for. A missing direction takes the other's value; nothing when both are missing.
inline std::optional<Resolution> ResolutionParam(const PropList& params)
{
    const auto x = PropList_GetInt(params, kPropDpiX);
    const auto y = PropList_GetInt(params, kPropDpiY);
    if (!x && !y)
        return std::nullopt;
    return Resolution{x.value_or(y.value_or(0)), y.value_or(x.value_or(0))};
}
