#include "ui/window/splitter.h"

#include "ui/window/paint.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr WindowClass kSplitterClass = {.name = L"QL_Splitter", .style = CS_DBLCLKS, .background = kNoBackground};

int BarHeight()
{
    return GetSystemMetrics(SM_CYSIZEFRAME);
}

} // namespace

bool CSplitter::Create(HWND parent, const RECT& rect)
{
    return CWindowImpl::Create(kSplitterClass, {.parent = parent, .rect = rect});
}

void CSplitter::SetPanes(HWND top, HWND bottom)
{
    m_top = top;
    m_bottom = bottom;
    PlacePanes();
}

void CSplitter::SetPosition(int position)
{
    m_waitingPosition.reset();
    const int range = Range();
    if (position == kMiddle)
        m_proportion = 0.5;
    else if (range > 0)
        m_proportion = static_cast<double>(std::clamp(position, 0, range)) / range;
    else
        m_waitingPosition = position;
    OnSize();
}

int CSplitter::Range() const
{
    return std::max(HeightOf(ClientRect()) - BarHeight(), 0);
}

RECT CSplitter::BarRect() const
{
    return RectAt(0, m_position, WidthOf(ClientRect()), BarHeight());
}

void CSplitter::OnSize()
{
    if (m_waitingPosition && Range() > 0)
    {
        SetPosition(*m_waitingPosition);
        return;
    }
    m_position = static_cast<int>(std::lround(m_proportion * Range()));
    PlacePanes();
}

void CSplitter::PlacePanes() const
{
    const RECT client = ClientRect();
    const RECT bar = BarRect();
    m_top.Move({0, 0, client.right, bar.top});
    m_bottom.Move({0, bar.bottom, client.right, std::max(bar.bottom, client.bottom)});
    Invalidate(false);
}

// The panes are clipped away, which leaves the bar and the place of a missing pane.
void CSplitter::Paint(HDC dc) const
{
    const RECT client = ClientRect();
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

MessageResult CSplitter::OnMouse(const Message& message)
{
    const POINT point = message.Point();
    if (message.id == WM_LBUTTONUP)
        ReleaseCaptureIfHeld();
    else if (message.id == WM_MOUSEMOVE && HasCapture())
        SetPosition(std::max<int>(point.y - m_grabOffset, 0));
    else if (message.id == WM_LBUTTONDBLCLK)
        SetPosition(kMiddle);
    else if (message.id == WM_LBUTTONDOWN && Contains(BarRect(), point))
    {
        m_grabOffset = point.y - m_position;
        SetCapture(Handle());
    }
    return 0;
}

MessageResult CSplitter::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(PaintDc(message).Get());
        return 0;
    case WM_SETCURSOR:
        if (!Contains(BarRect(), CursorPosition()))
            return kNotHandled;
        SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        return OnMouse(message);
    default:
        return ForwardNotifications(message);
    }
}
