#include "ui/image_open_dialog/dock_window.h"

#include "ui/window/drop_shadow.h"
#include "ui/window/paint.h"

#include <algorithm>

namespace
{

constexpr int kMinimumSize = 100;
constexpr int kInset = 30;  // from the dialog's corners
constexpr int kOverlap = 2; // covers the dialog's shadowed edges
constexpr int kGripWidth = 3;
constexpr int kPopupFrameWidth = 2;
constexpr int kChildFrameWidth = 1;

} // namespace

RECT DockedRect(DockSide side, const RECT& dialog, const RECT& pane)
{
    const int width = std::max(WidthOf(pane), kMinimumSize);
    const int height = std::max(HeightOf(pane), kMinimumSize);
    const RECT along = Shrunk(dialog, kInset);
    switch (side)
    {
    case DockSide::Left:
        return RectAt(dialog.left - width, along.top, width, HeightOf(along));
    case DockSide::Right:
        return RectAt(dialog.right - kOverlap, along.top, width, HeightOf(along));
    case DockSide::Top:
        return RectAt(along.left, dialog.top - height, WidthOf(along), height);
    default:
        return RectAt(along.left, dialog.bottom - kOverlap, WidthOf(along), height);
    }
}

int HitTestDockedPane(DockSide side, const RECT& pane, POINT point)
{
    if (!Contains(pane, point))
        return HTNOWHERE;
    const RECT inside = Shrunk(pane, kGripWidth);
    switch (side)
    {
    case DockSide::Left:
        return point.x < inside.left ? HTLEFT : HTCLIENT;
    case DockSide::Right:
        return point.x >= inside.right ? HTRIGHT : HTCLIENT;
    case DockSide::Top:
        return point.y <= inside.top ? HTTOP : HTCLIENT;
    default:
        return point.y >= inside.bottom ? HTBOTTOM : HTCLIENT;
    }
}

bool CDockWindow::Create(HWND owner, DWORD style)
{
    WindowClass windowClass = {.name = L"IQL_DOCKWINDOW"};
    windowClass.style |= DropShadowStyle();
    m_isChild = style & WS_CHILD;
    return CWindowImpl::Create(windowClass, {.parent = owner, .style = style | WS_CLIPCHILDREN});
}

void CDockWindow::SetActive(bool active)
{
    m_active = active;
    Invalidate();
}

void CDockWindow::SetContent(CWindow content)
{
    m_content = content;
    PlaceContent();
}

int CDockWindow::FrameWidth() const
{
    return m_isChild ? kChildFrameWidth : kPopupFrameWidth;
}

int CDockWindow::HitTest(POINT point) const
{
    const int hit = HitTestDockedPane(m_side, ScreenRect(), point);
    return m_isChild && hit != HTNOWHERE ? HTCLIENT : hit;
}

void CDockWindow::PlaceContent() const
{
    if (m_content)
        m_content.Move(Shrunk(ClientRect(), FrameWidth()));
}

void CDockWindow::EraseBackground(HDC dc) const
{
    const RECT inside = Shrunk(ClientRect(), kPopupFrameWidth);
    if (!m_content)
        FillRect(dc, &inside, GetSysColorBrush(m_active ? COLOR_WINDOW : COLOR_BTNFACE));
}

void CDockWindow::PaintFrame(HDC dc) const
{
    for (int depth = 0; depth < FrameWidth(); ++depth)
    {
        const RECT frame = Shrunk(ClientRect(), depth);
        FrameRect(dc, &frame, GetSysColorBrush(m_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    }
}

MessageResult CDockWindow::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_ERASEBKGND:
        EraseBackground(message.Dc());
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        PaintFrame(PaintDc(message).Get());
        return 0;
    case WM_GETMINMAXINFO:
        message.As<MINMAXINFO>().ptMinTrackSize = {kMinimumSize, kMinimumSize};
        return 0;
    case WM_SIZE:
        PlaceContent();
        return kNotHandled;
    case WM_NCHITTEST:
        return HitTest(message.Point());
    case WM_SETFOCUS:
        if (m_content)
            m_content.Focus();
        return kNotHandled;
    case WM_ACTIVATE:
        if (m_content)
            m_content.Send(kActivateContentMessage, message.wParam, message.lParam);
        return kNotHandled;
    default:
        return kNotHandled;
    }
}
