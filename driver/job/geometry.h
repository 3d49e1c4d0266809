// Arithmetic on the rectangles of drawing calls. They may come reversed, and coordinates saturate rather than wrap.
#pragma once

#include "foundation/windows/win32.h"

#include "foundation/rect.h"

#include <algorithm>
#include <cstdint>

constexpr RECTL Ordered(const RECTL& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

// Compares the edges as they are given.
constexpr bool IsInside(const RECTL& rect, const RECTL& bounds)
{
    return rect.left >= bounds.left && rect.top >= bounds.top && rect.right <= bounds.right &&
           rect.bottom <= bounds.bottom;
}

// The next two take ordered rectangles.
constexpr RECTL Enclosing(const RECTL& a, const RECTL& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

constexpr RECTL ClampedInto(const RECTL& rect, const RECTL& bounds)
{
    return {std::clamp(rect.left, bounds.left, bounds.right), std::clamp(rect.top, bounds.top, bounds.bottom),
            std::clamp(rect.right, bounds.left, bounds.right), std::clamp(rect.bottom, bounds.top, bounds.bottom)};
}

constexpr POINTL Shifted(POINTL point, int64_t dx, int64_t dy)
{
    const auto saturate = [](int64_t value) {
        return static_cast<LONG>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    };
    return {saturate(point.x + dx), saturate(point.y + dy)};
}

// The rectangle with its (left, top) corner on `corner`.
constexpr RECTL MovedTo(const RECTL& rect, POINTL corner)
{
    const POINTL opposite = Shifted(corner, int64_t{rect.right} - rect.left, int64_t{rect.bottom} - rect.top);
    return {corner.x, corner.y, opposite.x, opposite.y};
}
