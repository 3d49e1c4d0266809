#include "foundation/windows/gdi.h"

void GdiFillSolidRect(HDC dc, int x, int y, int width, int height, COLORREF colour)
{
    GdiFillSolidRectR2(dc, {x, y, x + width, y + height}, colour);
}

void GdiFillSolidRectR2(HDC dc, const RECT& rect, COLORREF colour)
{
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void GdiDraw3dRect(HDC dc, int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    GdiFillSolidRect(dc, x, y, width - 1, 1, topLeft);
    GdiFillSolidRect(dc, x, y, 1, height - 1, topLeft);
    GdiFillSolidRect(dc, x + width - 1, y, 1, height, bottomRight);
    GdiFillSolidRect(dc, x, y + height - 1, width, 1, bottomRight);
}

void GdiDraw3dRectR(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    GdiDraw3dRect(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, topLeft, bottomRight);
}
