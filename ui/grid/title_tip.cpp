#include "ui/grid/title_tip.h"

#include "ui/drawing/shapes.h"
#include "ui/drawing/system_font.h"
#include "ui/grid/grid_drawing.h"
#include "ui/helpers/mouse.h"
#include "ui/window/paint.h"

namespace
{

constexpr WindowClass kTitleTipClass = {.name = L"TitleTip"};
constexpr int kExtraWidth = 11;

} // namespace

bool CTitleTip::Create(CWindow grid, bool themed)
{
    Destroy();
    m_grid = grid;
    m_themed = themed && CTheme::IsThemeActive();
    m_font = CopyFont(grid.Parent().Font());
    const WindowParams params = {.parent = grid, .style = WS_POPUP, .exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST};
    return m_font && CWindowImpl::Create(kTitleTipClass, params) && m_toolTip.Create(Handle());
}

bool CTitleTip::Show(const RECT& place, const CStrBufW& text, std::wstring_view rowTipText)
{
    if (!Handle() || text.IsEmpty())
        return false;
    const int textWidth = MeasureText(ClientDc(Handle()).Get(), m_font.Get(), text).cx;
    if (textWidth < WidthOf(place))
        return false;

    const RECT client = {0, 0, textWidth + kExtraWidth, HeightOf(place)};
    SetText(text.Text());
    m_toolTip.SetTool(client, rowTipText);
    SetWindowPos(Handle(), nullptr, place.left - kLabelMargin, place.top, client.right, client.bottom,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOCOPYBITS);
    SetCapture(Handle());
    return true;
}

void CTitleTip::Hide() const
{
    ReleaseCaptureIfHeld();
    CWindow::Show(false);
}

void CTitleTip::OnPaint(HDC dc) const
{
    const RECT client = ClientRect();
    const COLORREF textColour = GetSysColor(m_themed ? COLOR_WINDOWTEXT : COLOR_INFOTEXT);
    if (m_themed)
        DrawHighlight(dc, client, kUnfocusedHighlight);
    else
        DrawOutlinedRect(dc, client, textColour, GetSysColor(COLOR_INFOBK));
    DrawTransparentText(dc, m_font.Get(), Text(), Moved(client, kLabelMargin, 0), textColour, kOneLineOfText);
}

void CTitleTip::OnMouse(const Message& message) const
{
    m_toolTip.Relay(message);
    const POINT screen = MessagePosition();
    if (message.id == WM_MOUSEMOVE)
    {
        if (!Contains(ScreenRect(), screen))
            Hide();
        return;
    }

    const LPARAM screenPoint = MAKELPARAM(screen.x, screen.y);
    const LRESULT area = m_grid.Send(WM_NCHITTEST, 0, screenPoint);
    const POINT client = m_grid.ToClient(screen);
    if (area == HTCLIENT)
        m_grid.Post(message.id, message.wParam, MAKELPARAM(client.x, client.y));
    else if (message.id <= WM_MBUTTONDBLCLK)
        m_grid.Post(message.id - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, area, screenPoint);
}

MessageResult CTitleTip::ProcessWindowMessage(const Message& message)
{
    if (IsMouseMessage(message.id))
    {
        OnMouse(message);
        return 0;
    }
    switch (message.id)
    {
    case WM_DESTROY:
        m_toolTip.Destroy();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        OnPaint(PaintDc(message).Get());
        return 0;
    default:
        return kNotHandled;
    }
}
