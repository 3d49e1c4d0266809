// A rectangle for code that does not see the Windows headers. The extents work on RECT as well.
#pragma once

#include <algorithm>
#include <cstdint>

// Right and bottom are exclusive.
struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const Rect&) const = default;
};

constexpr uint32_t Distance(int64_t from, int64_t to)
{
    return static_cast<uint32_t>(from < to ? to - from : from - to);
}

template <typename AnyRect>
constexpr uint32_t RectWidth(const AnyRect& rect)
{
    return Distance(rect.left, rect.right);
}

template <typename AnyRect>
constexpr uint32_t RectHeight(const AnyRect& rect)
{
    return Distance(rect.top, rect.bottom);
}

constexpr bool IsEmpty(const Rect& rect)
{
    return rect.left >= rect.right || rect.top >= rect.bottom;
}

// Takes ordered rectangles. When they do not overlap, the answer is empty and may be reversed.
template <typename AnyRect>
constexpr AnyRect Intersection(const AnyRect& a, const AnyRect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
