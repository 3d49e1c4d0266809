// The grid's layout as it stands in its window: the layout functions fed with its client area and scroll positions.
#include "ui/grid/list_ctrl.h"

GridView CListCtrl::View() const
{
    return {ClientRect(), RowHeight(), HeaderHeight(), HorizontalPosition(), VerticalPosition(), options.cellSelection};
}

int CListCtrl::VisibleRowCount(bool countPartial) const
{
    return GridVisibleRowCount(View(), countPartial);
}

std::optional<RECT> CListCtrl::GetColumnRect(int column) const
{
    return GridColumnRect(m_model, View(), column);
}

std::optional<RECT> CListCtrl::GetCellRect(int row, int column) const
{
    return GridCellRect(m_model, View(), row, column);
}

bool CListCtrl::IsCellVisible(int row, int column, bool countPartial) const
{
    return GridIsCellVisible(m_model, View(), row, column, countPartial);
}

std::optional<GridPosition> CListCtrl::HitTestCell(POINT point) const
{
    return GridHitTestCell(m_model, View(), point);
}

std::optional<HeaderHit> CListCtrl::HitTestHeader(POINT point) const
{
    return GridHitTestHeader(m_model, View(), point);
}

void CListCtrl::InvalidateCell(int row, int column) const
{
    if (const std::optional<RECT> rect = GetCellRect(row, column); rect && Handle())
        InvalidateRect(Handle(), &*rect, FALSE);
}

void CListCtrl::InvalidateHeader() const
{
    const RECT strip = {0, 0, ClientRect().right, HeaderHeight()};
    if (options.showHeader && Handle())
        InvalidateRect(Handle(), &strip, FALSE);
}
