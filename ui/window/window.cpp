#include "ui/window/window.h"

#include "foundation/text/ascii.h"

namespace
{

constexpr int kMaxClassName = 256;
constexpr UINT kInPlace = SWP_NOZORDER | SWP_NOACTIVATE;

// Where the extent does not fit, its start stays visible.
LONG KeepWithin(LONG start, LONG extent, LONG low, LONG high)
{
    return std::max(low, std::min(start, high - extent));
}

} // namespace

CStrBufW CWindow::ClassName() const
{
    wchar_t name[kMaxClassName];
    return {name, GetClassNameW(m_window, name, kMaxClassName)};
}

bool CWindow::IsOfClass(std::wstring_view className) const
{
    return EqualsIgnoringCase(ClassName().View(), className);
}

bool CWindow::ModifyStyle(DWORD remove, DWORD add) const
{
    const DWORD style = (Style() & ~remove) | add;
    if (style == Style())
        return false;
    SetWindowLongW(m_window, GWL_STYLE, static_cast<LONG>(style));
    return true;
}

void CWindow::UpdateFrame() const
{
    SetWindowPos(m_window, nullptr, 0, 0, 0, 0, kInPlace | SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED);
}

CStrBufW CWindow::Text() const
{
    CStrBufW text;
    const int length = GetWindowTextLengthW(m_window);
    if (length > 0 && !Failed(text.Reserve(length)))
        text.SetLength(GetWindowTextW(m_window, text.Data(), length + 1));
    return text;
}

RECT CWindow::ClientRect() const
{
    RECT rect = {};
    GetClientRect(m_window, &rect);
    return rect;
}

RECT CWindow::ScreenRect() const
{
    RECT rect = {};
    GetWindowRect(m_window, &rect);
    return rect;
}

RECT CWindow::RectInParent() const
{
    RECT rect = ScreenRect();
    MapWindowPoints(nullptr, Parent(), reinterpret_cast<POINT*>(&rect), sizeof(RECT) / sizeof(POINT));
    return rect;
}

POINT CWindow::ToScreen(POINT client) const
{
    ClientToScreen(m_window, &client);
    return client;
}

POINT CWindow::ToClient(POINT screen) const
{
    ScreenToClient(m_window, &screen);
    return screen;
}

POINT CWindow::CursorPosition() const
{
    POINT cursor = {};
    GetCursorPos(&cursor);
    return ToClient(cursor);
}

void CWindow::Move(const RECT& rect) const
{
    SetWindowPos(m_window, nullptr, rect.left, rect.top, WidthOf(rect), HeightOf(rect), kInPlace);
}

void CWindow::Resize(int width, int height, UINT extraFlags) const
{
    SetWindowPos(m_window, nullptr, 0, 0, width, height, kInPlace | SWP_NOMOVE | extraFlags);
}

void CWindow::CenterWindow(HWND over) const
{
    const RECT own = ScreenRect();
    const SIZE size = {WidthOf(own), HeightOf(own)};
    if (Style() & WS_CHILD)
    {
        Move(CentredIn(Parent().ClientRect(), size));
        return;
    }

    const CWindow anchor = over ? over : GetWindow(m_window, GW_OWNER);
    const RECT screen = GetMonitorWorkArea(anchor ? anchor.Handle() : m_window);
    const RECT centred = CentredIn(anchor.IsVisible() && !IsIconic(anchor) ? anchor.ScreenRect() : screen, size);
    Move(RectAt(KeepWithin(centred.left, size.cx, screen.left, screen.right),
                KeepWithin(centred.top, size.cy, screen.top, screen.bottom), size.cx, size.cy));
}

void CWindow::ReleaseCaptureIfHeld() const
{
    if (HasCapture())
        ReleaseCapture();
}

void CWindow::TrackMouseLeave() const
{
    TRACKMOUSEEVENT request = {sizeof request, TME_LEAVE, m_window, 0};
    TrackMouseEvent(&request);
}

void CWindow::Invalidate(bool erase) const
{
    if (m_window)
        InvalidateRect(m_window, nullptr, erase);
}

void CWindow::RepaintNow() const
{
    if (m_window)
        RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

MessageResult ForwardNotifications(const Message& message)
{
    const bool isColourRequest = message.id >= WM_CTLCOLORMSGBOX && message.id <= WM_CTLCOLORSTATIC;
    constexpr UINT kNotifications[] = {WM_COMMAND,    WM_NOTIFY,     WM_DRAWITEM,   WM_MEASUREITEM, WM_COMPAREITEM,
                                       WM_DELETEITEM, WM_VKEYTOITEM, WM_CHARTOITEM, WM_HSCROLL,     WM_VSCROLL};
    if (!isColourRequest && std::ranges::count(kNotifications, message.id) == 0)
        return kNotHandled;
    return CWindow(message.window).Parent().Send(message.id, message.wParam, message.lParam);
}
