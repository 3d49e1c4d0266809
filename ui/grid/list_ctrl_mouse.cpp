// What the mouse buttons do in the grid.
#include "ui/grid/list_ctrl.h"

namespace
{

constexpr int kHeaderDragThreshold = 4;
constexpr int kBodyDragThreshold = 3;
constexpr int kTristateClickCycle = 2; // only the keyboard reaches the third state

SelectFlags KeysOf(const Message& message)
{
    return static_cast<SelectFlags>(message.wParam) & (SelectFlags::Extend | SelectFlags::Toggle);
}

} // namespace

MessageResult CListCtrl::OnMouse(const Message& message)
{
    m_toolTip.Relay(message);
    switch (message.id)
    {
    case WM_MOUSEMOVE:
        OnMouseMove(message);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(KeysOf(message), message.Point());
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(KeysOf(message), message.Point());
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(message);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(KeysOf(message), message.Point());
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(message.Point());
        return 0;
    case WM_MOUSEWHEEL:
        OnMouseWheel(GET_WHEEL_DELTA_WPARAM(message.wParam));
        return TRUE;
    default:
        return kNotHandled;
    }
}

void CListCtrl::OnLButtonDown(SelectFlags keys, POINT point)
{
    HideTitleTip();
    m_press = {.down = true, .point = point};
    m_band.anchor = {point.x + HorizontalPosition(), point.y + VerticalPosition()};
    StopSmoothScroll();
    Focus();
    SetCapture(Handle());

    if (const std::optional<HeaderHit> hit = HitTestHeader(point))
    {
        OnHeaderPress(*hit);
    }
    else if (const std::optional<GridPosition> cell = HitTestCell(point))
    {
        OnCellPress(keys, *cell);
    }
    else
    {
        m_model.selection.anchor = kNoRow;
        m_press.bandAllowed = true;
    }
}

void CListCtrl::OnCellPress(SelectFlags keys, GridPosition cell)
{
    if (keys == SelectFlags::None && cell.column != 0)
    {
        m_press.bandAllowed = true;
        m_model.selection.anchor = cell.row;
    }
    if (!SelectsOnRelease(keys, cell.row))
        SelectRow(cell.row, cell.column, keys);

    if (m_model.IsLiveLink(cell))
    {
        m_press.bandAllowed = false;
        SetCursor(m_visuals.handCursor);
        Notify(LCN_LINKCLICK, cell);
    }
    else if (ToggleBox(cell, kTristateClickCycle))
    {
        m_press.bandAllowed = false;
    }
}

// Several selected rows stay so while one of them is pressed, since the user may be about to drag them.
bool CListCtrl::SelectsOnRelease(SelectFlags keys, int row) const
{
    return keys == SelectFlags::None && m_model.selection.HasSeveral() && IsRowSelected(row);
}

void CListCtrl::OnLButtonUp(SelectFlags keys, POINT point)
{
    const bool endsBand = m_band.active;
    const int clickedColumn = m_press.headerColumn;
    EndButtonPress();
    if (clickedColumn != kNoColumn)
        OnHeaderClick(clickedColumn);
    if (endsBand)
        return;

    const GridPosition cell = HitTestCell(point).value_or(GridPosition());
    if (SelectsOnRelease(keys, cell.row))
        SelectRow(cell.row, cell.column, keys);
    Notify(LCN_CLICK, cell);
}

void CListCtrl::OnLButtonDblClk(const Message& message)
{
    Send(WM_LBUTTONDOWN, 0, message.lParam);
    const std::optional<HeaderHit> hit = HitTestHeader(message.Point());
    if (hit && hit->onDivider && AutoSizeColumn(hit->column))
        m_resize.startWidth = GetColumnWidth(hit->column);
    Notify(LCN_DBLCLK, HitTestCell(message.Point()).value_or(GridPosition()));
}

void CListCtrl::OnRButtonDown(SelectFlags keys, POINT point)
{
    StopSmoothScroll();
    Focus();
    HideTitleTip();
    if (const std::optional<GridPosition> cell = HitTestCell(point); cell && !IsRowSelected(cell->row))
        SelectRow(cell->row, cell->column, keys);
}

void CListCtrl::OnRButtonUp(POINT point)
{
    const std::optional<GridPosition> cell = HitTestCell(point);
    if (!cell)
    {
        m_model.selection = {};
        Invalidate();
    }
    Notify(LCN_RCLICK, cell.value_or(GridPosition()));
}

void CListCtrl::OnMouseMove(const Message& message)
{
    if (m_press.down && !(message.wParam & MK_LBUTTON))
        EndButtonPress();
    m_hover.Update(message);
    if (!m_press.down)
        OnMouseHover(message.Point());
    else if (m_resize.column != kNoColumn)
        ResizeColumnDrag();
    else
        OnMouseDrag(KeysOf(message), message.Point());
}

void CListCtrl::OnMouseDrag(SelectFlags keys, POINT point)
{
    const int distance = std::max(std::abs(point.x - m_press.point.x), std::abs(point.y - m_press.point.y));
    if (m_press.headerColumn != kNoColumn)
    {
        if (distance > kHeaderDragThreshold)
            BeginHeaderDrag();
        return;
    }

    const bool dragging = distance > kBodyDragThreshold;
    if (dragging && options.rowDrag && !m_press.bandAllowed)
    {
        const std::optional<GridPosition> cell = HitTestCell(point);
        if (cell && (IsRowSelected(cell->row) || SelectRow(cell->row, cell->column, keys)))
            BeginRowDrag();
    }
    else if (dragging && !options.singleSelection && !m_editing)
    {
        m_band.active = true;
    }
    if (m_band.active)
        UpdateRubberBand(point);
}

void CListCtrl::OnCancelMode()
{
    EndButtonPress();
    HideTitleTip(true);
    m_dropArrows.Show(false);
    m_drag = {};
}

void CListCtrl::EndButtonPress()
{
    if (m_band.active)
    {
        // Scrolling along with the band has sent steps without their end.
        m_scrollRepeats = false;
        Invalidate();
    }
    if (m_press.headerColumn != kNoColumn || m_resize.column != kNoColumn)
        InvalidateHeader();
    KillTimer(Handle(), kRubberBandTimer);
    KillTimer(Handle(), kShrinkTimer);
    m_band = {};
    m_resize = {};
    m_press = {};
    ReleaseCaptureIfHeld();
}
