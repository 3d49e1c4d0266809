// The grid's header: clicks on it, and the resizing of columns.
#include "ui/grid/list_ctrl.h"
#include "ui/helpers/mouse.h"
#include "ui/helpers/wait_cursor.h"

bool CListCtrl::IsResizeHandle(const HeaderHit& hit) const
{
    return hit.onDivider && !GetColumn(hit.column)->fixed;
}

void CListCtrl::SetHotHeaderColumn(int column)
{
    if (std::exchange(m_hotHeaderColumn, column) != column && Scene().IsThemed())
        InvalidateHeader();
}

void CListCtrl::OnHeaderPress(const HeaderHit& hit)
{
    if (IsResizeHandle(hit))
    {
        SetCursor(m_visuals.resizeCursor.Get());
        m_resize = {hit.column, GetColumnWidth(hit.column), MessagePosition().x};
        return;
    }
    m_press.headerColumn = hit.column;
    InvalidateHeader();
}

void CListCtrl::OnHeaderClick(int column)
{
    if (!options.showHeader || !options.sortable)
        return;
    const CWaitCursor wait;
    const int columnId = GetColumnId(column);
    options.sortDown = std::exchange(m_model.sortColumnId, columnId) != columnId || !options.sortDown;
    m_model.selection = {};
    Invalidate();
}

bool CListCtrl::IsScrolledFullyRight() const
{
    return HasHorizontalBar() && HorizontalPosition() >= TotalWidth() - ClientRect().right - 1;
}

// At the right end a narrower column pulls the view along, so that its edge never follows the mouse. There the column
// shrinks by a timer, the faster the further the mouse goes.
void CListCtrl::ResizeColumnDrag()
{
    const int x = MessagePosition().x;
    const int width = std::max(m_resize.startWidth - m_resize.pressX + x, 0);
    if (m_resize.timerStartX)
        return;
    if (IsScrolledFullyRight() && width < GetColumnWidth(m_resize.column))
    {
        m_resize.timerStartX = x;
        SetTimer(Handle(), kShrinkTimer, kTickMs, nullptr);
        return;
    }
    SetColumnWidth(m_resize.column, width);
}

void CListCtrl::ShrinkColumnOnTimer()
{
    const int x = MessagePosition().x;
    if (!m_resize.timerStartX || !HasHorizontalBar() || x > *m_resize.timerStartX)
    {
        KillTimer(Handle(), kShrinkTimer);
        m_resize = {m_resize.column, GetColumnWidth(m_resize.column), x};
    }
    else if (x < m_resize.pressX && IsScrolledFullyRight())
    {
        m_resize.startWidth = std::max(GetColumnWidth(m_resize.column) + x - *m_resize.timerStartX, 0);
        SetColumnWidth(m_resize.column, m_resize.startWidth);
    }
}
