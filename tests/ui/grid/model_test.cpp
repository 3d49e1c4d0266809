/*
 * Tests the grid's model and its layout functions without creating a window. ModelWithColumns
 * builds a model from a list of widths; the tests then change it, or pass it with a GridView to
 * functions that compute rectangles, hits and scroll ranges. The view carries sizes and scroll
 * positions in pixels, so the expected numbers can be worked out by hand.
 */
#include "tests/support/test.h"
#include "tests/support/windows/canvas.h"
#include "ui/grid/grid_layout.h"

namespace
{

// Columns of these widths, and rows of text cells.
GridModel ModelWithColumns(std::initializer_list<int> widths, int rows)
{
    GridModel model;
    for (const int width : widths)
    {
        Owned<GridColumn> column = MakeOwned<GridColumn>();
        column->width = width;
        REQUIRE(model.AddColumn(std::move(column)));
    }
    // Rows come after the columns, so that they have a cell in each of them.
    for (int row = 0; row < rows; ++row)
        REQUIRE(model.AddRow(L"", kNoImage, LCK_TEXT, LCS_DEFAULT) == row);
    return model;
}

} // namespace

TEST_CASE("a moved column keeps its id, which still addresses its cells, and bad moves are ignored")
{
    GridModel model = ModelWithColumns({30, 40, 50}, 2);
    // The order becomes 2, 0, 1 with widths 50, 30, 40, hence 80 before position 2. The
    // destination is a gap between columns: with three columns 3 means the end, as used below, and
    // 4 is out of range.
    model.MoveColumn(2, 0);
    model.MoveColumn(0, 4);
    model.MoveColumn(-1, 1);
    CHECK(model.GetColumnId(0) == 2);
    CHECK(model.GetColumnWidth(0) == 50);
    CHECK(model.WidthBefore(2) == 80);
    CHECK(model.SetCellText(1, 2, L"moved"));
    CHECK(TextView(model.GetCellText(1, model.GetColumnId(0))) == L"moved");
    model.MoveColumn(0, 3);
    CHECK(model.GetColumnId(2) == 2);
    CHECK(model.TotalWidth() == 120);
    // There is no id 3, and column 0 is already 30 wide; both count as no change.
    CHECK_FALSE(model.SetColumnWidth(3, 10));
    CHECK_FALSE(model.SetColumnWidth(0, 30));
}

TEST_CASE("Shift extends from the anchor and Ctrl toggles, unless one row at a time is allowed; a band sets both")
{
    using enum SelectFlags;
    GridModel model = ModelWithColumns({30}, 8);
    CHECK(model.ChangeSelection(2, None, false));
    CHECK_FALSE(model.ChangeSelection(2, None, false));
    CHECK(model.ChangeSelection(5, Extend, false));
    CHECK((model.selection.Contains(3) && model.selection.Contains(5) && !model.selection.Contains(6)));
    // Row 4 is taken out, yet the result is false: it tells that a row was newly selected, not
    // that the selection changed.
    CHECK_FALSE(model.ChangeSelection(4, Toggle, false));
    CHECK_FALSE(model.selection.Contains(4));
    CHECK(model.ChangeSelection(7, Toggle, false));
    CHECK(model.selection.Contains(7));

    // The last argument allows one row at a time, so Extend selects row 6 alone and moves the
    // anchor there.
    CHECK(model.ChangeSelection(6, Extend, true));
    CHECK((model.selection.IsOnly(6) && model.selection.anchor == 6));
    model.selection.current = {6, 0};
    CHECK(model.GetSelection(true) == GridPosition{6, 0});
    CHECK(model.GetSelection(false) == GridPosition{6, kNoColumn});
    CHECK(model.DeleteRow(6));
    CHECK(model.GetSelection(true) == GridPosition{});

    // The first row of the band becomes the anchor and the last one the current row, without a
    // column.
    model.SelectBand(GridRowSpan{1, 3});
    CHECK((model.selection.anchor == 1 && model.selection.current == GridPosition{3, kNoColumn}));
    CHECK((model.selection.HasSeveral() && model.GetSelection(true) == GridPosition{3, kNoColumn}));
    model.SelectBand(std::nullopt);
    CHECK((model.GetSelection(true) == GridPosition{} && model.selection.anchor == kNoRow));
}

TEST_CASE("rectangles and hits follow the scroll positions, and a divider reaches the columns shrunk behind it")
{
    const GridModel model = ModelWithColumns({30, 40, 0, 0, 50}, 10);
    const GridView view = {.client = {0, 0, 100, 80},
                           .rowHeight = 19,
                           .headerHeight = 19,
                           .horizontalPosition = 10,
                           .verticalPosition = 38,
                           .cellSelection = true};
    // A position of 38 hides two rows of 19. Below the header 61 pixels remain: three whole rows,
    // or four with the cut one.
    CHECK(GridFirstVisibleRow(view) == 2);
    CHECK(GridVisibleRowCount(view, false) == 3);
    CHECK(GridVisibleRowCount(view, true) == 4);
    CHECK(GridColumnRect(model, view, 1) == RECT{20, 0, 60, 19});
    // Column 1 starts at 30 - 10 = 20. Row 3 is the second visible row, so its top is 19 + 19 =
    // 38.
    CHECK(GridCellRect(model, view, 3, 1) == RECT{20, 38, 60, 57});
    CHECK(GridCellRect(model, view, 2, kNoColumn) == RECT{0, 19, 100, 38});
    CHECK_FALSE(GridCellRect(model, view, 1, 1));
    CHECK_FALSE(GridCellRect(model, view, 6, 1));
    CHECK(GridIsCellVisible(model, view, 4, 1, false));
    // Column 4 runs from 60 to 110 and is cut at 100; with false a partly visible cell does not
    // count.
    CHECK_FALSE(GridIsCellVisible(model, view, 4, 4, false));

    CHECK(GridHitTestCell(model, view, {25, 40}) == GridPosition{3, 1});
    // The first pixel of the cell, at its left edge, is not a hit.
    CHECK_FALSE(GridHitTestCell(model, view, {20, 40}));
    CHECK_FALSE(GridHitTestCell(model, view, {25, 10}));

    const auto header = [&](int x) {
        const std::optional<HeaderHit> hit = GridHitTestHeader(model, view, {x, 5});
        return hit ? std::pair(hit->column, hit->onDivider) : std::pair(kNoColumn, false);
    };
    CHECK(header(10) == std::pair(0, false));
    // Columns 1, 2 and 3 all end at x = 60. Just left of it the divider belongs to column 1, just
    // right of it to column 3, the last of the shrunk ones, so that it can be pulled open again.
    CHECK(header(57) == std::pair(1, true));
    CHECK(header(62) == std::pair(3, true));
    CHECK(header(80) == std::pair(4, false));
    CHECK(header(200) == std::pair(kNoColumn, false));
}

TEST_CASE("a scroll bar ranges over only what does not fit, and a rubber band selects the rows that it touches")
{
    const GridModel three = ModelWithColumns({120}, 3);
    const GridModel ten = ModelWithColumns({30, 40, 0, 0, 50}, 10);
    GridView view = {.client = {0, 0, 100, 219}, .rowHeight = 19, .headerHeight = 19};
    CHECK(GridVerticalRange(three, view).maximum == 0);
    view.client.bottom = 119;
    // The rows take 190 pixels. A maximum of 209 with a page of 100 gives a last position of 110,
    // which puts row 5 on top and leaves rows 5 to 9 whole. Ending at 90 would put row 4 on top
    // and cut row 9.
    CHECK((GridVerticalRange(ten, view).maximum == 209 && GridVerticalRange(ten, view).page == 100));
    CHECK((GridHorizontalRange(ten, view).maximum == 119 && GridHorizontalRange(ten, view).page == 100));
    view.client.right = 120;
    CHECK(GridHorizontalRange(ten, view).maximum == 0);

    view.verticalPosition = 38;
    const auto rows = [&](const RECT& band) {
        const std::optional<GridRowSpan> span = GridRowsInBand(ten, view, band);
        return span ? std::pair(span->first, span->last) : std::pair(kNoRow, kNoRow);
    };
    // The band is measured from the top of the unscrolled content, so the position 38 does not
    // enter: (60 - 19) / 19 gives row 2 and (100 - 19) / 19 row 4. A band reaching too far down
    // stops at the last row.
    CHECK(rows({5, 60, 30, 100}) == std::pair(2, 4));
    CHECK(rows({5, 60, 30, 1000}) == std::pair(2, 9));
    CHECK(rows({5, -40, 30, -20}) == std::pair(kNoRow, kNoRow));
    // The columns are 120 wide in total; a band that starts at 119 no longer touches a row.
    CHECK(rows({119, 60, 130, 100}) == std::pair(kNoRow, kNoRow));
}
