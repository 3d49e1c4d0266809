// The two bridges between a page and a device context: drawing the page into one, and lending the page as one.
#pragma once

#include "foundation/windows/gdi.h"
#include "imaging/page/page_api.h"

// Draws a part of the page, in its pixels, into a rectangle in logical units. Alpha blends over what is there.
ResultCode Page_Draw(const CImagePage* page, HDC dc, const RECT& destination, const SubPixelRect& source,
                     DrawFlags flags, ResizeFilter filter);

// One page pixel for each device pixel.
ResultCode Page_DrawRectToDC(const CImagePage* page, HDC dc, int x, int y, int width, int height, int sourceX,
                             int sourceY, DrawFlags flags = DrawFlags::None);

// Here a null rectangle is an empty one: no destination draws nothing, and no source is refused.
ResultCode Page_DrawScaled(const CImagePage* page, HDC dc, const RECT* destination, const SubPixelRect& source,
                           DrawFlags flags, ResizeFilter filter);
ResultCode Page_DrawStretched(const CImagePage* page, HDC dc, const RECT* destination, const RECT* source,
                              DrawFlags flags, ResizeFilter filter);
ResultCode Page_DrawToDCInner(const CImagePage& page, HDC dc, const RECT* destination, const RECT* source,
                              DrawFlags flags, ResizeFilter filter);

// Lends a rectangle of the page, or all of it, as a memory device context. The page refuses all other work until
// Page_ReleaseDC has copied the pixels back. A GrayAlpha page is lent as grey, and comes back opaque.
ResultCode Page_GetDC(PageOrFormat page, HDC reference, const RECT* rect, HDC* dc);
ResultCode Page_ReleaseDC(CImagePage* page, HDC dc);
ResultCode Page_GetDCInner(CImagePage& page, HDC reference, HDC& dc, const RECT* rect);
ResultCode Page_ReleaseDCInner(CImagePage& page, HDC dc);

// A bottom-up copy of a rectangle of the page, or of all of it. No device context means the screen's.
ResultCode Page_ToDibSection(const CImagePage& page, UniqueBitmap& bitmap, HDC dc = nullptr, HANDLE section = nullptr,
                             uint32_t sectionOffset = 0, const RECT* rect = nullptr);
