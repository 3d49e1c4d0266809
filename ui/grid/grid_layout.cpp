#include "ui/grid/grid_layout.h"

#include "ui/window/geometry.h"

namespace
{

// How far to either side of a column's right edge the mouse takes hold of it.
constexpr int kDividerLeftReach = 5;
constexpr int kDividerRightReach = 4;

} // namespace

int GridFirstVisibleRow(const GridView& view)
{
    return view.verticalPosition / view.rowHeight;
}

int GridRowTop(const GridView& view, int row)
{
    return view.headerHeight + (row - GridFirstVisibleRow(view)) * view.rowHeight;
}

RECT GridBodyRect(const GridView& view)
{
    RECT body = view.client;
    body.top = std::min<LONG>(view.headerHeight, body.bottom);
    return body;
}

int GridVisibleRowCount(const GridView& view, bool countPartial)
{
    const int height = HeightOf(GridBodyRect(view)) + (countPartial ? view.rowHeight - 1 : 0);
    return std::max(height / view.rowHeight, 1);
}

std::optional<RECT> GridColumnRect(const GridModel& model, const GridView& view, int column)
{
    if (!model.GetColumn(column))
        return std::nullopt;
    return RectAt(model.WidthBefore(column) - view.horizontalPosition, 0, model.GetColumnWidth(column),
                  view.headerHeight);
}

std::optional<RECT> GridCellRect(const GridModel& model, const GridView& view, int row, int column)
{
    if (!model.GetRow(row) || !GridIsCellVisible(model, view, row, kNoColumn, true))
        return std::nullopt;
    const int top = GridRowTop(view, row);
    if (column == kNoColumn)
        return RectAt(0, top, std::min<int>(view.client.right, model.TotalWidth() - 1), view.rowHeight);
    const std::optional<RECT> span = GridColumnRect(model, view, column);
    if (!span)
        return std::nullopt;
    return RectAt(span->left, top, WidthOf(*span), view.rowHeight);
}

bool GridIsCellVisible(const GridModel& model, const GridView& view, int row, int column, bool countPartial)
{
    const int first = GridFirstVisibleRow(view);
    if (row < first || row >= first + GridVisibleRowCount(view, countPartial))
        return false;
    const std::optional<RECT> span = GridColumnRect(model, view, column);
    return !view.cellSelection || !span || (span->left >= 0 && span->right <= view.client.right);
}

GridScrollRange GridVerticalRange(const GridModel& model, const GridView& view)
{
    // The view starts at a whole row, so it takes one more to bring all of the last one in.
    const int rowsHeight = model.RowCount() * view.rowHeight;
    const int page = HeightOf(GridBodyRect(view));
    return {rowsHeight > page ? rowsHeight + view.rowHeight : 0, page};
}

GridScrollRange GridHorizontalRange(const GridModel& model, const GridView& view)
{
    const int lastPixel = model.TotalWidth() - 1;
    const int page = view.client.right;
    return {lastPixel > page ? lastPixel : 0, page};
}

std::optional<GridRowSpan> GridRowsInBand(const GridModel& model, const GridView& view, const RECT& band)
{
    const int top = band.top - view.verticalPosition;
    const int bottom = band.bottom - view.verticalPosition;
    const auto rowAt = [&view](int y) { return GridFirstVisibleRow(view) + (y - view.headerHeight) / view.rowHeight; };
    const int first = std::max(rowAt(top) - (top < 0 ? 1 : 0), 0);
    const int last = std::min(rowAt(bottom), model.RowCount() - 1);
    if (first > last || band.left >= model.TotalWidth() - 1)
        return std::nullopt;
    return GridRowSpan{first, last};
}

std::optional<GridPosition> GridHitTestCell(const GridModel& model, const GridView& view, POINT point)
{
    const int row = GridFirstVisibleRow(view) + (point.y - view.headerHeight) / view.rowHeight;
    if (!Contains(GridBodyRect(view), point) || !model.GetRow(row))
        return std::nullopt;
    for (int column = 0; column < model.ColumnCount(); ++column)
    {
        const RECT span = *GridColumnRect(model, view, column);
        if (point.x > span.left && point.x < span.right)
            return GridPosition{row, column};
    }
    return std::nullopt;
}

std::optional<HeaderHit> GridHitTestHeader(const GridModel& model, const GridView& view, POINT point)
{
    if (point.y < 0 || point.y >= view.headerHeight)
        return std::nullopt;
    for (int column = 0; column < model.ColumnCount(); ++column)
    {
        const RECT span = *GridColumnRect(model, view, column);
        if (point.x >= span.right - kDividerLeftReach && point.x <= span.right + kDividerRightReach)
        {
            // The right half of a divider brings back the columns that were shrunk to nothing behind it.
            const bool reachesHidden = point.x >= span.right && column < model.ColumnCount() - 2;
            while (reachesHidden && model.GetColumn(column + 1) && model.GetColumnWidth(column + 1) == 0)
                ++column;
            return HeaderHit{column, true};
        }
        if (point.x > span.left && point.x < span.right)
            return HeaderHit{column, false};
    }
    return std::nullopt;
}
