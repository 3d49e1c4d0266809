// Rectangles of pixels.
#pragma once

#include "foundation/rect.h"

#include <algorithm>

// A part of a picture that may start and end inside a pixel. Right and bottom are exclusive.
struct SubPixelRect
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    bool HasArea() const { return Width() > 0 && Height() > 0; }
};

// Toward zero. What lies far beyond any picture, or is not a number, ends at a limit.
constexpr int32_t TruncateToPixel(double position)
{
    return static_cast<int32_t>(position > INT32_MIN ? std::min<double>(position, INT32_MAX) : INT32_MIN);
}

// From a RECT.
template <typename AnyRect>
constexpr Rect ToPixelRect(const AnyRect& rect)
{
    return {static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top), static_cast<int32_t>(rect.right),
            static_cast<int32_t>(rect.bottom)};
}

template <typename AnyRect>
constexpr SubPixelRect ToSubPixelRect(const AnyRect& rect)
{
    return {static_cast<double>(rect.left), static_cast<double>(rect.top), static_cast<double>(rect.right),
            static_cast<double>(rect.bottom)};
}

constexpr Rect RectOfSize(uint32_t width, uint32_t height)
{
    return {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

constexpr bool HasNoPixels(const Rect& rect)
{
    return rect.left >= rect.right || rect.top >= rect.bottom;
}

constexpr Rect CommonPart(const Rect& a, const Rect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

constexpr bool LiesInside(const Rect& inner, const Rect& outer)
{
    return CommonPart(inner, outer) == inner;
}

// Row `y` of the picture, within the columns of `rect`.
constexpr Rect RowOf(const Rect& rect, int32_t y)
{
    return {rect.left, y, rect.right, y + 1};
}
