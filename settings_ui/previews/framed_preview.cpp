/*
 * Paints a control in one pass through a memory buffer: a frame first, then what the derived class
 * adds in PaintInside. Since the buffer covers the whole client area, WM_ERASEBKGND is answered
 * without erasing. A theme change closes the theme handle, and the next paint prepares it again.
 */
#include "settings_ui/previews/framed_preview.h"

#include "ui/window/paint.h"

MessageResult CFramedPreview::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(PaintDc(message).Get());
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_THEMECHANGED:
        m_theme.Close();
        [[fallthrough]];
    case WM_ENABLE: // the static control would draw itself at once
        Invalidate();
        return 0;
    default:
        return kNotHandled;
    }
}

void CFramedPreview::Paint(HDC target)
{
    RECT client = ClientRect();
    const CMemoryPaintDC buffer(target, &client);
    const ScopedDcState state(buffer.Get());
    const bool themed = m_theme.Prepare(Handle(), L"Edit");
    if (themed)
        m_theme.DrawBackground(buffer.Get(), EP_EDITTEXT, ETS_NORMAL, client);
    else
        DrawEdge(buffer.Get(), &client, BDR_OUTER, BF_RECT | BF_FLAT);
    PaintInside(buffer.Get(), InsideFrame(), themed);
}

void MapPaperTo(HDC dc, SIZE paper, const RECT& pixels)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, paper.cx, paper.cy, nullptr);
    SetViewportExtEx(dc, WidthOf(pixels), HeightOf(pixels), nullptr);
    // Shifts the origin rather than setting it, so that an offset the paint buffer may already
    // have is kept.
    OffsetViewportOrgEx(dc, pixels.left, pixels.top, nullptr);
}
