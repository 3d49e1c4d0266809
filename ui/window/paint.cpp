#include "ui/window/paint.h"

#include "ui/window/geometry.h"

namespace
{

void CopyPixels(HDC to, HDC from, const RECT& rect)
{
    BitBlt(to, rect.left, rect.top, WidthOf(rect), HeightOf(rect), from, rect.left, rect.top, SRCCOPY);
}

} // namespace

PaintDc::PaintDc(const Message& message) : m_dc(message.Dc())
{
    if (m_dc)
        return;
    m_paintedWindow = message.window;
    m_dc = BeginPaint(m_paintedWindow, &m_paint);
}

PaintDc::~PaintDc()
{
    if (m_paintedWindow)
        EndPaint(m_paintedWindow, &m_paint);
}

CMemoryPaintDC::CMemoryPaintDC(HDC target, const RECT* rect) : m_target(target)
{
    if (rect)
        m_rect = *rect;
    else
        GetClipBox(target, &m_rect);
    if (IsRectEmpty(&m_rect))
        return;

    m_bitmap.Reset(CreateCompatibleBitmap(target, WidthOf(m_rect), HeightOf(m_rect)));
    if (m_bitmap)
        m_dc.Reset(CreateCompatibleDC(target));
    if (!m_dc)
        return;
    SelectObject(m_dc.Get(), m_bitmap.Get());
    SetWindowOrgEx(m_dc.Get(), m_rect.left, m_rect.top, nullptr);
    CopyPixels(m_dc.Get(), target, m_rect);
}

CMemoryPaintDC::~CMemoryPaintDC()
{
    if (m_dc)
        CopyPixels(m_target, m_dc.Get(), m_rect);
}
