// Where a grid's header, rows and cells lie in its client area, and what a point there hits. These are plain functions
// of the model and of what the window tells them, so that a test can call them without a window.
//
// The header is a strip of the row height at the top, when it is shown; the body is the rest. Column spans come from
// the widths of the columns in display order, moved left by the horizontal scroll position. The first visible row is
// the vertical scroll position divided by the row height.
#pragma once

#include "ui/grid/grid_model.h"

#include <optional>

// What the window tells the layout: its client area, its measures and its scroll positions, all in pixels.
struct GridView
{
    RECT client;
    int rowHeight;
    int headerHeight; // 0 without a header
    int horizontalPosition;
    int verticalPosition;
    bool cellSelection; // then a cell is only visible while its whole column is
};

// For a scroll bar whose positions count pixels.
struct GridScrollRange
{
    int maximum; // 0 when everything fits
    int page;
};

struct HeaderHit
{
    int column = kNoColumn;
    bool onDivider = false; // the one at the column's right edge
};

int GridFirstVisibleRow(const GridView& view);
int GridRowTop(const GridView& view, int row);
RECT GridBodyRect(const GridView& view);

// Whole rows only, or one more for a row that is cut off at the bottom; at least one.
int GridVisibleRowCount(const GridView& view, bool countPartial);

// The column's span as its header item, from the client's top down to the header's height.
std::optional<RECT> GridColumnRect(const GridModel& model, const GridView& view, int column);

// In these kNoColumn means the whole row. A row that is out of view has no rectangle.
std::optional<RECT> GridCellRect(const GridModel& model, const GridView& view, int row, int column);
bool GridIsCellVisible(const GridModel& model, const GridView& view, int row, int column, bool countPartial);

GridScrollRange GridVerticalRange(const GridModel& model, const GridView& view);
GridScrollRange GridHorizontalRange(const GridModel& model, const GridView& view);

// The rows that a rubber band in the coordinates of the content touches; none when it misses them all, or lies right of
// the last column.
std::optional<GridRowSpan> GridRowsInBand(const GridModel& model, const GridView& view, const RECT& band);

// A point on the boundary of two columns hits neither.
std::optional<GridPosition> GridHitTestCell(const GridModel& model, const GridView& view, POINT point);
std::optional<HeaderHit> GridHitTestHeader(const GridModel& model, const GridView& view, POINT point);
