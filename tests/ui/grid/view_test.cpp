/*
 * Checks scrolling and painting by looking at the grid's pixels, its scroll positions and its
 * column rectangles. Printed has the grid draw itself into a canvas of its client size, from which
 * single pixels, colour counts and bounds are read. The scrolling tests send scroll and wheel
 * messages, and one hooks a system setting to switch the wheel to pages. The last test saves
 * screenshots of cells and editors for each look.
 */
#include "resources/grid/ids.h"
#include "tests/support/import_hook.h"
#include "tests/ui/grid/sample_grid.h"

using namespace test;

namespace
{

Canvas Printed(const CListCtrl& grid)
{
    // The canvas starts in an odd colour, so any pixel that the grid leaves unpainted can be
    // found.
    Canvas canvas(grid.ClientRect().right, grid.ClientRect().bottom, RGB(1, 2, 3));
    grid.Send(WM_PRINTCLIENT, canvas.Dc());
    return canvas;
}

// Answers the query for wheel lines with "one page" and hands on the others.
BOOL WINAPI AnswerPageScrolling(UINT action, UINT size, void* value, UINT flags)
{
    if (action != SPI_GETWHEELSCROLLLINES)
        return ImportHook<decltype(SystemParametersInfoW)>::original(action, size, value, flags);
    *static_cast<UINT*>(value) = WHEEL_PAGESCROLL;
    return TRUE;
}

} // namespace

TEST_CASE("the last row and the last column can be reached")
{
    SampleGrid s(30, 200);
    for (const bool header : {true, false})
    {
        s.grid.options.showHeader = header;
        // The options are plain fields, so the size message makes the grid lay itself out again
        // after the change.
        s.grid.Send(WM_SIZE);
        s.grid.Send(WM_VSCROLL, SB_BOTTOM);
        CHECK(s.grid.IsCellVisible(29, kNoColumn, false));
    }
    s.grid.Send(WM_HSCROLL, SB_RIGHT);
    CHECK(s.grid.GetColumnRect(kCustom)->right == s.grid.ClientRect().right);

    s.grid.Send(WM_HSCROLL, SB_LEFT);
    s.grid.Focus();
    // Nine presses are more than the eight columns, so the view arrives at the end and must stay
    // there.
    for (int i = 0; i < 9; ++i)
        PressKey(VK_RIGHT, {VK_CONTROL});
    CHECK(s.grid.GetColumnRect(kCustom)->right == s.grid.ClientRect().right);

    s.grid.DeleteAllRows();
    CHECK((s.grid.Style() & WS_VSCROLL) == 0);
}

TEST_CASE("the wheel scrolls by lines or by pages, as the user has set it")
{
    SampleGrid s;
    const auto rowsAfterOneNotch = [&] {
        // Starts from the top, so the position afterwards is the distance of one notch.
        s.grid.Send(WM_VSCROLL, SB_TOP);
        s.grid.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA));
        return GetScrollPos(s.grid, SB_VERT) / s.grid.RowHeight();
    };
    // Expects the user's setting to be the usual three lines.
    CHECK(rowsAfterOneNotch() == 3);
    const ImportHook hook(L"user32.dll", "SystemParametersInfoW", AnswerPageScrolling);
    // The grid must ask for the setting again on this message; the hook alone would not reach a
    // stored value.
    s.grid.Send(WM_SETTINGCHANGE);
    CHECK(rowsAfterOneNotch() == s.grid.VisibleRowCount(false));
}

TEST_CASE("a smooth scroll ends on the picture that a repaint gives")
{
    SampleGrid s;
    const Canvas before = Canvas::OfWindow(s.grid);
    s.grid.Send(WM_VSCROLL, SB_PAGEDOWN);
    // The scroll has drawn what it uncovered itself and leaves no area to repaint.
    CHECK_FALSE(GetUpdateRect(s.grid, nullptr, FALSE));
    s.grid.Send(WM_VSCROLL, SB_ENDSCROLL);
    s.grid.Send(WM_VSCROLL, SB_PAGEUP);
    // Going back up is animated, so messages are pumped until the picture equals the first one.
    CHECK(PumpUntil([&] { return Canvas::OfWindow(s.grid) == before; }));
}

TEST_CASE("flat rows show their selection, colours, bars and marks")
{
    constexpr COLORREF kYellow = RGB(255, 250, 170);
    SampleGrid s(7);
    s.grid.options.themed = false;
    s.grid.options.cellSelection = true;
    s.grid.SelectRow(0, kCheck);
    s.grid.GetCell(1, kName)->backColor = kYellow;
    s.grid.GetRow(2)->marked = true;

    const Canvas canvas = Printed(s.grid);
    const auto colourAt = [&](int row, int column, int x, int y) {
        const RECT cell = *s.grid.GetCellRect(row, column);
        return canvas.At(cell.left + x, cell.top + y);
    };
    CHECK(canvas.Count(RGB(1, 2, 3)) == 0);
    // This is the mask colour of the grid's images, which must not show through.
    CHECK(canvas.Count(RGB(255, 0, 255)) == 0);
    CHECK(colourAt(0, kName, 2, 2) == GetSysColor(COLOR_HIGHLIGHT));
    // The current cell stands out from the highlighted row. As a COLORREF, 0xD2BEB4 is RGB(180,
    // 190, 210).
    CHECK(colourAt(0, kCheck, 2, 2) == 0xD2BEB4);
    CHECK(colourAt(1, kName, 2, 2) == kYellow);
    CHECK(colourAt(2, kCustom, 30, 8) == kCustomColour);
    // The line of a marked row runs along its bottom pixel, also across a custom cell.
    CHECK(colourAt(2, kCustom, 30, s.grid.RowHeight() - 1) == RGB(0, 0, 0));

    // The track runs from 6 to 63.
    const COLORREF empty = GetSysColor(COLOR_WINDOW);
    // Row 2 is at 50 percent: half of the 57 pixels is 28, so the bar fills 6 to 33. Row 6 asks
    // for 150 and is capped at the full track.
    CHECK(colourAt(2, kProgress, 33, 8) != empty);
    CHECK(colourAt(2, kProgress, 34, 8) == empty);
    CHECK(colourAt(6, kProgress, 62, 8) != empty);
    CHECK(colourAt(6, kProgress, 63, 8) == empty);
}

TEST_CASE("a background picture is centred or tiled")
{
    SampleGrid s(0);
    // Pure green reads the same in bitmap and COLORREF byte order, so one value serves for both.
    const std::vector<uint32_t> green(20 * 20, 0x00FF00);
    s.grid.options.backgroundBitmap.Reset(CreateBitmap(20, 20, 1, 32, green.data()));
    const RECT client = s.grid.ClientRect();
    CHECK(Printed(s.grid).BoundsOf(0x00FF00).left == (client.right - 20) / 2);
    s.grid.options.tileBackground = true;
    // The tiles begin under the header and reach the other three edges.
    CHECK(Printed(s.grid).BoundsOf(0x00FF00) == RECT{0, s.grid.HeaderHeight(), client.right, client.bottom});
}

TEST_CASE("every kind of cell and editor shows in both looks")
{
    ForEachLook([](const std::string& look) {
        // Declared before the grid, which gets just the raw handle, so that the images outlive it.
        const UniqueResource<HIMAGELIST, ImageList_Destroy> images(ImageList_LoadImageW(
            ThisModule(), MAKEINTRESOURCEW(IDB_GRID_IMAGES), 16, 0, RGB(255, 0, 255), IMAGE_BITMAP, 0));
        SampleGrid s;
        s.grid.options.cellSelection = true;
        s.grid.options.cellImages = images.Get();
        s.grid.SetCellImage(0, kName, kGridImagePadlock);
        s.grid.SetCellImage(1, kName, kGridImageClip);
        s.grid.GetColumn(kLink)->headerImage = kGridImageSmallCross;
        // Makes this one cell editable: it opens a combo box, while row 3 opens a plain list.
        s.grid.GetCell(5, kChoice)->style = LCS_EDITABLE;
        for (int row = 0; row < 9; ++row)
        {
            s.grid.SetCellValue(row, kCheck, row % 2);
            s.grid.SetCellValue(row, kTristate, row % 3);
        }
        Click(s.grid, s.At(kNoRow, kName));

        const std::pair<const char*, GridPosition> editors[] = {
            {"edit", {2, kEdit}}, {"list", {3, kChoice}}, {"combo", {5, kChoice}}};
        for (const auto& [name, cell] : editors)
        {
            Click(s.grid, s.At(cell.row, cell.column));
            // Moves the pointer off the cell; the editor has to stay open for the picture.
            MoveMouse(s.grid, s.At(7, kLink));
            CHECK(s.grid.IsEditing());
            SaveScreenshot(s.Dialog(), "grid_" + std::string(name) + "_" + look);
        }

        MoveMouse(s.grid, s.At(1, kProgress));
        PressMouse();
        MoveMouse(s.grid, s.At(3, kCheck));
        // Taken while the button is down, because releasing it ends the band.
        SaveScreenshot(s.Dialog(), "grid_band_" + look);
        ReleaseMouse();
    });
}
