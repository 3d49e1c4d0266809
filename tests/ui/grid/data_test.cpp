/*
 * Exercises the grid's rows, columns and cells through the control itself. The cases share no
 * state: they build their own SampleGrid, change it and read back cells, the selection string or
 * the recorded notifications. The last two run their work inside a helper that takes a lambda,
 * which covers running out of memory and cleaning up.
 */
#include "tests/support/allocations.h"
#include "tests/ui/grid/sample_grid.h"

using namespace test;

TEST_CASE("cells follow their column's kind and list, and bad indices touch nothing")
{
    CListCtrl empty;
    CHECK(empty.AddRow(L"x") == kNoRow);

    SampleGrid sample(2);
    CListCtrl& grid = sample.grid;
    CHECK(grid.SetCellText(0, kChoice, L"ODD"));
    CHECK(grid.GetCell(0, kChoice)->value == 2);
    // A text outside the list All, Even, Odd is accepted, but the value becomes kNoChoice.
    CHECK(grid.SetCellText(0, kChoice, L"1-3"));
    CHECK(grid.GetCell(0, kChoice)->value == kNoChoice);
    // Index 3 is one past the three choices: the call succeeds and the cell shows no text.
    CHECK(grid.SetCellComboSel(1, kChoice, 3));
    CHECK(TextView(grid.GetCellText(1, kChoice)).empty());
    CHECK_FALSE(grid.SetCellValue(0, kName, 1));
    CHECK_FALSE(grid.SetCellText(2, kName, L"x"));

    Owned<GridColumn> late = MakeOwned<GridColumn>();
    late->headerImage = kGridImageSmallCross;
    late->fixed = true;
    const GridColumn& added = *grid.AddColumn(std::move(late));
    // The call reports success, yet the width of this fixed column stays 21.
    CHECK(grid.SetColumnWidth(added.id, 90));
    CHECK(added.width == 21);
    CHECK(added.style == LCS_CENTER);
    CHECK_FALSE(grid.SetCellText(0, added.id, L"x"));
    grid.RepaintNow();
}

TEST_CASE("selection, current row and anchor stay on their rows when others are deleted")
{
    SampleGrid sample(8);
    CListCtrl& grid = sample.grid;
    grid.SelectRow(3, kName);
    grid.SelectRow(5, kName, SelectFlags::Extend);
    grid.DeleteRow(0);
    CHECK(sample.Selected() == "2 3 4");
    CHECK(grid.GetSelectedRow() == 4);
    // The deletion turned anchor 3 into 2, so extending to 1 gives rows 1 and 2.
    grid.SelectRow(1, kName, SelectFlags::Extend);
    CHECK(sample.Selected() == "1 2");
    grid.SelectRow(6, kName);
    grid.DeleteRow(6);
    CHECK(grid.GetSelectedRow() == kNoRow);

    grid.SelectRow(4, kName);
    grid.DeleteAllRows();
    grid.Focus();
    sample.Heard();
    for (const WORD key : {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_NEXT, VK_SPACE, VK_F2})
        PressKey(key);
    CHECK(sample.Heard() == "");
    grid.AddRow();
    // No anchor is left, so Extend selects the row alone.
    grid.SelectRow(0, kName, SelectFlags::Extend);
    CHECK(sample.Selected() == "0");
}

TEST_CASE("a row that memory does not suffice for is not added in part")
{
    SampleGrid sample(1);
    ForEachFailingAllocation([&] {
        const int row = sample.grid.AddRow(L"new");
        if (row == kNoRow)
            CHECK(FailingAllocation::HasFailed());
        else
            CHECK((sample.grid.GetCell(row, kCustom) && TextView(sample.grid.GetCellText(row, kName)) == L"new"));
        // After a failure row is kNoRow, and deleting that must leave the sample row in place.
        sample.grid.DeleteRow(row);
        CHECK(sample.grid.RowCount() == 1);
    });
}

TEST_CASE("a grid that has been used leaves nothing behind")
{
    CheckNoGuiLeaks([] {
        SampleGrid sample(3);
        sample.ClickWith(0, 0, kEdit);
        sample.ClickWith(0, 1, kChoice);
        sample.grid.Send(WM_THEMECHANGED);
        sample.grid.RepaintNow();
    });
}
