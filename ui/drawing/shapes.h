// Simple figures and texts that the owner-drawn controls share.
#pragma once

#include "foundation/windows/gdi.h"

#include <string_view>

enum class ArrowDirection
{
    Down,
    Up,
    Left,
    Right,
};

inline void GdiFillSolidRectR(HDC dc, const RECT& rect, COLORREF colour)
{
    GdiFillSolidRectR2(dc, rect, colour);
}

// Includes the column at rect.right.
void DrawHorizontalGradient(HDC dc, const RECT& rect, COLORREF left, COLORREF right);

// The corners lie on the rectangle's edges, right and bottom included.
void DrawArrowTriangle(HDC dc, const RECT& rect, ArrowDirection direction, COLORREF colour);

// A filled rectangle with a one-pixel outline.
void DrawOutlinedRect(HDC dc, const RECT& rect, COLORREF outline, COLORREF fill);

// The same with round corners, which are quarters of a circle of that diameter.
void DrawRoundedRect(HDC dc, const RECT& rect, int corner, COLORREF outline, COLORREF fill);

// No font means the one that the device context holds. Both leave it as they found it.
SIZE MeasureText(HDC dc, HFONT font, std::wstring_view text);
void DrawTransparentText(HDC dc, HFONT font, std::wstring_view text, RECT rect, COLORREF colour, UINT format);
