// The life of the grid's window, and the way of its messages.
#include "ui/grid/list_ctrl.h"

#include "ui/grid/drag_drop/header_data.h"

#include "ui/helpers/mouse.h"
#include "ui/window/paint.h"

namespace
{

constexpr WindowClass kListCtrlClass = {.name = L"ListCtrl"};

} // namespace

CListCtrl::~CListCtrl()
{
    if (Handle())
        OnDestroy();
}

bool CListCtrl::RegisterWindowClass()
{
    return CWindowImpl::RegisterWindowClass(kListCtrlClass);
}

bool CListCtrl::Create(const WindowParams& params)
{
    return CWindowImpl::Create(kListCtrlClass, params);
}

bool CListCtrl::SubclassWindow(HWND window)
{
    return CWindowImpl::SubclassWindow(window) && OnCreate();
}

bool CListCtrl::OnCreate()
{
    if (!m_visuals.LoadResources() || !SetupVisuals())
        return false;

    ModifyStyle(0, WS_CLIPCHILDREN | WS_BORDER);
    const LONG exStyle = GetWindowLongW(Handle(), GWL_EXSTYLE);
    SetWindowLongW(Handle(), GWL_EXSTYLE, (exStyle & ~WS_EX_CLIENTEDGE) | WS_EX_STATICEDGE);
    UpdateFrame();

    // Without OLE the grid works, but its columns stay where they are.
    if (m_dragSupport.Register(*this, true))
    {
        m_dragSupport.AddDropFormat(HeaderClipboardFormat());
        m_dragSupport.AddDataFormat(HeaderClipboardFormat());
    }
    return m_toolTip.Create(Handle());
}

void CListCtrl::OnDestroy()
{
    m_dragSupport.Revoke();
    m_dropArrows.Destroy();
    m_titleTip.Destroy();
    m_edit.Discard();
    m_combo.Discard();
    m_editing = false;
    m_toolTip.Destroy();
}

bool CListCtrl::SetupVisuals()
{
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &m_wheelLines, 0);
    const int oldHeight = RowHeight();
    if (!m_visuals.Refresh(*this))
        return false;
    if ((RowHeight() != oldHeight || !m_dropArrows.Handle()) && !m_dropArrows.Create(Handle(), RowHeight()))
        return false;
    m_titleTipCell = {};
    return m_titleTip.Create(*this, options.themed);
}

void CListCtrl::OnThemeChanged()
{
    SetupVisuals();
    UpdateScrollBars();
    Invalidate();
}

void CListCtrl::Notify(UINT code, GridPosition position) const
{
    NMLISTCTRL notification = {
        {Handle(), static_cast<UINT_PTR>(Id()), code}, position.row, GetColumnId(position.column)};
    Parent().Send(WM_NOTIFY, Id(), &notification);
}

void CListCtrl::OnTimer(UINT_PTR timer)
{
    switch (timer)
    {
    case kShrinkTimer:
        ShrinkColumnOnTimer();
        break;
    case kEditTimer:
        KillTimer(Handle(), kEditTimer);
        BeginEdit(GetSelection().row, GetSelection().column);
        break;
    case kRubberBandTimer:
        if (!m_band.active)
            KillTimer(Handle(), kRubberBandTimer);
        else if (AutoScrollToPoint(CursorPosition()))
            SelectRowsInRect();
        break;
    case kAnimationTimer:
        if (!AnimateScroll())
            StopSmoothScroll();
        break;
    }
}

MessageResult CListCtrl::ProcessWindowMessage(const Message& message)
{
    if (IsMouseMessage(message.id))
        return OnMouse(message);
    if (message.IsNotification(LCN_ENDEDIT))
    {
        OnEndEdit(message.As<NMLISTEDIT>());
        return 0;
    }
    switch (message.id)
    {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_DESTROY:
        OnDestroy();
        return kNotHandled;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(message.wParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(message.wParam));
        return 0;
    case WM_CANCELMODE:
        OnCancelMode();
        return kNotHandled;
    case WM_MOUSELEAVE:
        m_hover.Update(message);
        OnMouseLeave();
        return 0;
    case WM_TIMER:
        OnTimer(message.wParam);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(message.wParam));
        return 0;
    case WM_SYSKEYDOWN:
        HideTitleTip();
        return kNotHandled;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
    case WM_FONTCHANGE:
    case WM_THEMECHANGED:
        OnThemeChanged();
        return 0;
    case WM_NCPAINT:
        OnNcPaint(message);
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        OnPaint(PaintDc(message).Get());
        return 0;
    default:
        return ReflectNotifications(message);
    }
}
