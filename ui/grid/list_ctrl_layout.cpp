// Where the grid's rows and columns lie in its client area.
#include "ui/grid/list_ctrl.h"

namespace
{

// How far to either side of a column's right edge the mouse takes hold of it.
constexpr int kDividerLeftReach = 5;
constexpr int kDividerRightReach = 4;

} // namespace

int CListCtrl::WidthBefore(int column) const
{
    int width = 0;
    for (int before = 0; before < column; ++before)
        width += GetColumnWidth(before);
    return width;
}

int CListCtrl::RowTop(int row) const
{
    return HeaderHeight() + (row - FirstVisibleRow()) * RowHeight();
}

RECT CListCtrl::BodyRect() const
{
    RECT body = ClientRect();
    body.top = std::min<LONG>(HeaderHeight(), body.bottom);
    return body;
}

int CListCtrl::VisibleRowCount(bool countPartial) const
{
    const int height = HeightOf(BodyRect()) + (countPartial ? RowHeight() - 1 : 0);
    return std::max(height / RowHeight(), 1);
}

std::optional<RECT> CListCtrl::GetColumnRect(int column) const
{
    if (!GetColumn(column))
        return std::nullopt;
    return RectAt(WidthBefore(column) - HorizontalPosition(), 0, GetColumnWidth(column), HeaderHeight());
}

std::optional<RECT> CListCtrl::GetCellRect(int row, int column) const
{
    if (!GetRow(row) || !IsCellVisible(row, kNoColumn, true))
        return std::nullopt;
    if (column == kNoColumn)
        return RectAt(0, RowTop(row), std::min<int>(ClientRect().right, TotalWidth() - 1), RowHeight());
    const std::optional<RECT> span = GetColumnRect(column);
    if (!span)
        return std::nullopt;
    return RectAt(span->left, RowTop(row), WidthOf(*span), RowHeight());
}

bool CListCtrl::IsCellVisible(int row, int column, bool countPartial) const
{
    const int first = FirstVisibleRow();
    if (row < first || row >= first + VisibleRowCount(countPartial))
        return false;
    const std::optional<RECT> span = GetColumnRect(column);
    return !options.cellSelection || !span || (span->left >= 0 && span->right <= ClientRect().right);
}

std::optional<GridPosition> CListCtrl::HitTestCell(POINT point) const
{
    const int row = FirstVisibleRow() + (point.y - HeaderHeight()) / RowHeight();
    if (!Contains(BodyRect(), point) || !GetRow(row))
        return std::nullopt;
    for (int column = 0; column < ColumnCount(); ++column)
    {
        const RECT span = *GetColumnRect(column);
        if (point.x > span.left && point.x < span.right)
            return GridPosition{row, column};
    }
    return std::nullopt;
}

std::optional<HeaderHit> CListCtrl::HitTestHeader(POINT point) const
{
    if (point.y < 0 || point.y >= HeaderHeight())
        return std::nullopt;
    for (int column = 0; column < ColumnCount(); ++column)
    {
        const RECT span = *GetColumnRect(column);
        if (point.x >= span.right - kDividerLeftReach && point.x <= span.right + kDividerRightReach)
        {
            // The right half of a divider brings back the columns that were shrunk to nothing behind it.
            const bool reachesHidden = point.x >= span.right && column < ColumnCount() - 2;
            while (reachesHidden && GetColumn(column + 1) && GetColumnWidth(column + 1) == 0)
                ++column;
            return HeaderHit{column, true};
        }
        if (point.x > span.left && point.x < span.right)
            return HeaderHit{column, false};
    }
    return std::nullopt;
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
