// Arithmetic on the rectangles of windows. Extents are signed, unlike those of foundation/rect.h.
#pragma once

#include "foundation/windows/win32.h"

constexpr int WidthOf(const RECT& rect)
{
    return rect.right - rect.left;
}

constexpr int HeightOf(const RECT& rect)
{
    return rect.bottom - rect.top;
}

constexpr RECT RectAt(int x, int y, int width, int height)
{
    return {x, y, x + width, y + height};
}

constexpr RECT Moved(const RECT& rect, int dx, int dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Every side moves inward; negative amounts move it outward.
constexpr RECT Shrunk(const RECT& rect, int dx, int dy)
{
    return {rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
}

constexpr RECT Shrunk(const RECT& rect, int amount)
{
    return Shrunk(rect, amount, amount);
}

constexpr RECT CentredIn(const RECT& area, SIZE size)
{
    return RectAt(area.left + (WidthOf(area) - size.cx) / 2, area.top + (HeightOf(area) - size.cy) / 2, size.cx,
                  size.cy);
}

constexpr bool Contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The largest size of the same shape that fits the box; small sizes grow.
SIZE ScaleSizeToFit(SIZE size, SIZE box);

// Of the monitor nearest to the window, or of the primary one when there is no such window.
RECT GetMonitorWorkArea(HWND window);
RECT GetMonitorBounds(HWND window);
