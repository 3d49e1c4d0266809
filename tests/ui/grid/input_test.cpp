/*
 * Plays mouse and keyboard input into a SampleGrid and compares what the parent heard and which
 * rows are selected. Longer sequences go through Run, whose steps build on one another: each
 * starts from the selection, current cell and editor that the step before left. Heard empties the
 * record when it is read, so a step sees just its own notifications. Where the grid works on after
 * the input, as in scrolling, the tests pump messages until the result appears or the wait fails.
 */
#include "tests/ui/grid/sample_grid.h"

using namespace test;

namespace
{

// One action with the notifications and the selected rows expected right after it.
struct Step
{
    std::function<void()> action;
    std::string heard;
    std::string selected;
};

void Run(SampleGrid& sample, std::initializer_list<Step> steps)
{
    for (const Step& step : steps)
    {
        // Names the failing step by its index, counted from 0.
        INFO("step ", &step - steps.begin());
        step.action();
        CHECK(sample.Heard() == step.heard);
        CHECK(sample.Selected() == step.selected);
    }
}

std::wstring_view EditText(const SampleGrid& sample, int row)
{
    return sample.grid.GetCellText(row, kEdit);
}

} // namespace

TEST_CASE("the mouse selects rows and tells the parent")
{
    SampleGrid s(6);
    const POINT belowRows = {100, 180};
    // Shift from row 1 to 3 selects 1 2 3. Ctrl on row 2 takes it out and reports a click but no
    // select, while Ctrl on row 5 adds it and reports both. A press on one of several selected
    // rows changes nothing until the button is released. With singleSelection, Shift and Ctrl act
    // like a plain click, and Ctrl+A does nothing.
    Run(s, {
               {[&] { Click(s.grid, s.At(1, kProgress)); }, "select 1,6 click 1,6", "1"},
               {[&] { Click(s.grid, s.At(1, kName)); }, "click 1,0", "1"},
               {[&] { s.ClickWith(MK_SHIFT, 3, kProgress); }, "select 3,0 click 3,6", "1 2 3"},
               {[&] { s.ClickWith(MK_CONTROL, 2, kName); }, "click 2,0", "1 3"},
               {[&] { s.ClickWith(MK_CONTROL, 5, kName); }, "select 5,0 click 5,0", "1 3 5"},
               {[&] { RightClick(s.grid, s.At(3, kLink)); }, "right 3,5", "1 3 5"},
               {[&] { MoveMouse(s.grid, s.At(3, kName)), PressMouse(); }, "", "1 3 5"},
               {[&] { ReleaseMouse(); }, "select 3,0 click 3,0", "3"},
               {[&] { Click(s.grid, s.At(0, kLink)); }, "select 0,5 link 0,5 click 0,5", "0"},
               {[&] { DoubleClick(s.grid, s.At(2, kName)); }, "select 2,0 click 2,0 double 2,0 click 2,0", "2"},
               {[&] { RightClick(s.grid, belowRows); }, "right -1,0", ""},
               {[&] { Drag(s.grid, belowRows, s.At(3, kName)); }, "", "3 4 5"},
               {[&] { Click(s.grid, s.At(kNoRow, kName)); }, "click -1,0", ""},
               {[&] { s.grid.options.singleSelection = true, s.ClickWith(0, 1, kName); }, "select 1,0 click 1,0", "1"},
               {[&] { s.ClickWith(MK_SHIFT, 3, kName); }, "select 3,0 click 3,0", "3"},
               {[&] { s.ClickWith(MK_CONTROL, 3, kName); }, "select 3,0 click 3,0", "3"},
               {[&] { PressKey('A', {VK_CONTROL}); }, "", "3"},
           });

    s.grid.options.rowDrag = true;
    // With rowDrag on, a drag that starts on the progress bar still does not drag the row; one
    // that starts on the name does.
    Drag(s.grid, s.At(0, kProgress), s.At(2, kProgress));
    CHECK(s.grid.rowDrags == 0);
    Drag(s.grid, s.At(0, kName), s.At(2, kName));
    CHECK(s.grid.rowDrags > 0);
}

TEST_CASE("the keys move the selection and the current cell")
{
    SampleGrid s(5);
    s.grid.options.cellSelection = true;
    // Left stops at column 0 and reports nothing, so the step with two Lefts and End hears one
    // select. Down on the last row is silent too. The first B finds Banana from the top; the
    // second goes on from the next row and finds Bolt.
    Run(s, {
               {[&] { Click(s.grid, s.At(2, kName)); }, "select 2,0 click 2,0", "2"},
               {[] { PressKey(VK_TAB), PressKey(VK_SPACE); }, "value 2,1", "2"},
               {[] { PressKey(VK_PRIOR); }, "select 0,1", "0"},
               {[] { PressKey(VK_LEFT), PressKey(VK_LEFT), PressKey(VK_END); }, "select 4,0", "4"},
               {[] { PressKey(VK_DOWN); }, "", "4"},
               {[] { PressKey(VK_UP, {VK_CONTROL}); }, "", "4"},
               {[] { PressKey(VK_UP, {VK_SHIFT}); }, "select 3,0", "3 4"},
               {[] { PressKey('B'); }, "select 1,0", "1"},
               {[] { PressKey('B'); }, "select 2,0", "2"},
               {[] { PressKey('A', {VK_CONTROL}); }, "", "0 1 2 3 4"},
           });
}

TEST_CASE("a click cycles two states of a box, Space all three, and neither a read-only one")
{
    SampleGrid s(2);
    s.grid.options.cellSelection = true;
    // A reference into the cell, so the checks below see each new value without asking again.
    const int& state = s.grid.GetCell(0, kTristate)->value;
    Click(s.grid, s.At(0, kTristate));
    CHECK(s.Heard() == "select 0,2 value 0,2 click 0,2");
    CHECK(state == 1);
    PressKey(VK_SPACE);
    CHECK(state == 2);
    // From the third state, 2, a click goes back to 1, whereas Space had moved on from 1 to 2.
    Click(s.grid, s.At(0, kTristate));
    CHECK(state == 1);
    s.grid.SetColumnStyle(kTristate, LCK_TRISTATE, LCS_READONLY);
    Click(s.grid, s.At(0, kTristate));
    PressKey(VK_SPACE);
    CHECK(state == 1);
}

TEST_CASE("an edit is stored unless Escape ends it or its row goes away")
{
    SampleGrid s(4);
    s.grid.options.cellSelection = true;
    s.grid.SetColumnStyle(kEdit, LCK_EDIT, LCS_FLOAT | LCS_SIGNTOGGLE);
    // Of "1x.2.5-" the x and the second point are refused, which leaves 1.25, and the minus then
    // negates it to -1.250000. Tab stores the 7 and moves on to the choice column, where Down
    // turns row 1 from Even (1) to Odd (2).
    Run(s,
        {
            {[&] { Click(s.grid, s.At(0, kEdit)); }, "select 0,3 click 0,3", "0"},
            {[] { TypeText(L"1x.2.5-"), PressKey(VK_RETURN); }, "value 0,3", "0"},
            {[] { PressKey(VK_F2), TypeText(L"9"), PressKey(VK_ESCAPE); }, "", "0"},
            {[] { PressKey(VK_DOWN), PressKey(VK_F2), TypeText(L"7"), PressKey(VK_TAB); }, "select 1,3 value 1,3", "1"},
            {[] { PressKey(VK_F2), PressKey(VK_DOWN), PressKey(VK_RETURN); }, "value 1,4", "1"},
            {[&] { Click(s.grid, s.At(2, kEdit)), TypeText(L"8"); }, "select 2,3 click 2,3", "2"},
            {[&] { s.grid.DeleteRow(2); }, "", ""},
        });
    // Return and Escape ended the edits without closing the dialog around the grid.
    CHECK(s.Dialog().IsVisible());
    CHECK_FALSE(s.grid.IsEditing());
    CHECK(EditText(s, 0) == std::wstring_view(L"-1.250000"));
    CHECK(EditText(s, 1) == std::wstring_view(L"7"));
    // Row 2 is the former row 3. Its untouched 2.5 shows that the 8 typed before the deletion did
    // not land in the row that moved up.
    CHECK(EditText(s, 2) == std::wstring_view(L"2.5"));
    CHECK(s.grid.GetCell(1, kChoice)->value == 2);

    s.grid.SetColumnStyle(kChoice, LCK_CHOICE, LCS_EDITABLE | LCS_UPPERCASE);
    Click(s.grid, s.At(0, kChoice));
    TypeText(L"pages");
    Click(s.grid, s.At(2, kName));
    // The edit is stored before the new row is selected, so value comes ahead of the second
    // select. The text is kept although it is not in the list.
    CHECK(s.Heard() == "select 0,4 click 0,4 value 0,4 select 2,0 click 2,0");
    CHECK(TextView(s.grid.GetCellText(0, kChoice)) == std::wstring_view(L"PAGES"));
    CHECK(s.grid.GetCell(0, kChoice)->value == kNoChoice);
}

TEST_CASE("a cell out of view is scrolled in and then edited")
{
    SampleGrid s;
    s.grid.options.cellSelection = true;
    s.grid.Focus();
    s.grid.SelectRow(25, kEdit);
    CHECK_FALSE(s.grid.IsEditing());
    // The editor does not open within SelectRow. It needs messages to be handled first, as the
    // view still has to scroll to row 25.
    REQUIRE(PumpUntil([&] { return s.grid.IsEditing(); }));
    CHECK(s.grid.IsCellVisible(25, kEdit, false));
    s.Heard();
    // Scrolling ends the edit, and the value is reported even though nothing was typed.
    s.grid.Send(WM_VSCROLL, SB_TOP);
    CHECK(s.Heard() == "value 25,3");
}

TEST_CASE("a rubber band scrolls the view along until it is cancelled")
{
    SampleGrid s(15);
    MoveMouse(s.grid, s.At(2, kProgress));
    PressMouse();
    // The grid is 200 high, so this point lies below it and the view has to scroll to reach row
    // 14.
    MoveMouse(s.grid, {50, 230});
    CHECK(PumpUntil([&] { return s.grid.IsRowSelected(14); }));
    CHECK(s.Selected() == "2 3 4 5 6 7 8 9 10 11 12 13 14");
    s.grid.Send(WM_CANCELMODE);
    CHECK_FALSE(s.grid.HasCapture());
    // The button is still down, but after the cancelled band a move no longer changes the
    // selection.
    MoveMouse(s.grid, {50, 60});
    CHECK(s.grid.IsRowSelected(14));
    ReleaseMouse();
}

TEST_CASE("a divider resizes its column, also at the right end, and a double click fits it to its texts")
{
    SampleGrid s(5, 300);
    Drag(s.grid, {70, 8}, {100, 8});
    CHECK(s.grid.GetColumnWidth(kName) == 100);
    // The long name in row 4 needs more than 120 pixels.
    DoubleClick(s.grid, {100, 8});
    CHECK(s.grid.GetColumnWidth(kName) > 120);

    s.grid.Send(WM_HSCROLL, SB_RIGHT);
    const LONG edge = s.grid.GetColumnRect(kProgress)->right;
    MoveMouse(s.grid, {edge, 8});
    PressMouse();
    MoveMouse(s.grid, {edge - 2, 8});
    MoveMouse(s.grid, {edge - 6, 8});
    // The pointer has moved 6 pixels, yet the column has to fall from 70 to below 50. It goes on
    // shrinking while the pointer rests, which takes pumped messages.
    CHECK(PumpUntil([&] { return s.grid.GetColumnWidth(kProgress) < 50; }));
    ReleaseMouse();
}

TEST_CASE("the title tip shows a cut text and lets clicks through; a row has one tool")
{
    SampleGrid s(5);
    s.grid.GetRow(1)->tipText = L"first";
    s.grid.GetRow(2)->tipText = L"second";
    for (const int row : {1, 2, 1})
        MoveMouse(s.grid, s.At(row, kName));
    LRESULT tools = 0;
    // Each search continues after the window found last, and tips that belong to other owners
    // count as 0. Going from row 1 to 2 and back must leave one tool.
    for (CWindow tip; (tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr));)
        tools += GetWindow(tip, GW_OWNER) == s.Dialog() ? tip.Send(TTM_GETTOOLCOUNT) : 0;
    CHECK(tools == 1);
    CHECK_FALSE(FindOpenWindow(L"TitleTip").Exists());

    MoveMouse(s.grid, s.At(4, kName));
    CHECK(TextOf(FindOpenWindow(L"TitleTip")) == std::wstring(s.grid.GetCellText(4, kName)));
    SaveScreenshot(s.Dialog(), "grid_title_tip");
    Click(s.grid, s.At(4, kName));
    CHECK(s.Heard() == "select 4,0 click 4,0");
    CHECK_FALSE(FindOpenWindow(L"TitleTip").Exists());
}
