// A grid in a dialog with one column of each kind, and a record of what it tells its parent.
#pragma once

#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"
#include "ui/grid/list_ctrl.h"

#include <map>

namespace test
{

// The ids that the columns get in the order they are added, so the table in the constructor must
// keep this order. They equal the positions until a column is moved.
enum SampleColumn
{
    kName,
    kCheck,
    kTristate,
    kEdit,
    kChoice,
    kLink,
    kProgress,
    kCustom,
};

inline constexpr COLORREF kCustomColour = RGB(250, 160, 30);

struct OleSession
{
    // A failed start throws out of the constructor, so the destructor does not run and the calls
    // stay balanced.
    OleSession() { REQUIRE(SUCCEEDED(OleInitialize(nullptr))); }
    ~OleSession() { OleUninitialize(); }
};

// OleSession is the first base: OLE starts before the dialog and grid exist and ends after both
// are gone, as drop targets need. The handler set in the constructor captures this, so the object
// has to stay where it was built.
class SampleGrid : OleSession, HostDialog
{
public:
    struct Grid : CListCtrl
    {
        int rowDrags = 0;

        // Counts the call and accepts the drag, as the new count is not zero.
        bool BeginRowDrag() override { return ++rowDrags; }

        void DrawCustomCell(HDC dc, int, int, const RECT& rect) override
        {
            GdiFillSolidRectR2(dc, Shrunk(rect, 4), kCustomColour);
        }
    } grid;

    explicit SampleGrid(int rows = 30, int width = 600) : HostDialog(RectAt(100, 100, 640, 260))
    {
        onMessage = [this](const Message& message) { return Record(message); };
        // The class has to be registered before Add can create a window of it, to which the grid
        // object is then attached.
        REQUIRE(CListCtrl::RegisterWindowClass());
        REQUIRE(grid.SubclassWindow(Add(L"ListCtrl", kGridId, RectAt(10, 10, width, 200), WS_TABSTOP)));
        const std::pair<const wchar_t*, GridCellKind> columns[] = {
            {L"Name", LCK_TEXT},     {L"Check", LCK_CHECK}, {L"Three", LCK_TRISTATE},    {L"Edit", LCK_EDIT},
            {L"Choice", LCK_CHOICE}, {L"Link", LCK_LINK},   {L"Progress", LCK_PROGRESS}, {L"Custom", LCK_CUSTOM}};
        for (const auto& [text, kind] : columns)
        {
            Owned<GridColumn> column = MakeOwned<GridColumn>();
            column->text = text;
            column->kind = kind;
            column->width = 70;
            REQUIRE(grid.AddColumn(std::move(column)));
        }
        // Filled before the rows are added, because they pick their choice by index.
        grid.FindColumn(kChoice)->choices = {L"All", L"Even", L"Odd"};
        for (int row = 0; row < rows; ++row)
            AddSampleRow(row);
        PumpMessages();
    }

    CWindow Dialog() const { return Handle(); }

    // The middle of a cell, or of the column's header for kNoRow. The column is a position, not an
    // id. A cell scrolled out of view has no rectangle, and value() then throws.
    POINT At(int row, int column) const
    {
        const RECT rect = row == kNoRow ? grid.GetColumnRect(column).value() : grid.GetCellRect(row, column).value();
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // Sent rather than made with the mouse, so that it can carry the flags of Shift and Ctrl.
    void ClickWith(WPARAM keys, int row, int column) const
    {
        // Worked out once, so that the release hits the same point even if the press changes the
        // layout.
        const POINT point = At(row, column);
        grid.Send(WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(point.x, point.y));
        grid.Send(WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
    }

    // The notifications since the last call, each as "name row,column id".
    std::string Heard() { return std::exchange(m_heard, {}); }

    std::string Selected() const
    {
        std::string rows;
        // Starts below 0 and runs past the end, so a selected row that does not exist would show
        // up in the string.
        for (int row = -2; row < grid.RowCount() + 10; ++row)
        {
            if (grid.IsRowSelected(row))
                rows += (rows.empty() ? "" : " ") + std::to_string(row);
        }
        return rows;
    }

private:
    static constexpr int kGridId = 77;

    void AddSampleRow(int row)
    {
        constexpr const wchar_t* kNames[] = {L"Apple", L"Banana", L"Bolt", L"Cherry", L"A name that is far too long"};
        REQUIRE(grid.AddRow(row < std::ssize(kNames) ? kNames[row] : L"Other") == row);
        grid.SetCellText(row, kEdit, L"2.5");
        // Gives All, Even, Odd and then All again from row 3.
        grid.SetCellComboSel(row, kChoice, row % 3);
        grid.SetCellText(row, kLink, L"More");
        // Row 2 is at 50 percent; from row 5 on the number exceeds 100, which the bar has to cap.
        grid.SetCellText(row, kProgress, std::to_wstring(row * 25).c_str());
    }

    MessageResult Record(const Message& message)
    {
        static const std::map<UINT, std::string> kNames = {{LCN_SELCHANGED, "select"},  {LCN_CLICK, "click"},
                                                           {LCN_RCLICK, "right"},       {LCN_DBLCLK, "double"},
                                                           {LCN_VALUECHANGED, "value"}, {LCN_LINKCLICK, "link"}};
        // Other messages go on to the dialog's own handling.
        if (message.id != WM_NOTIFY || message.wParam != kGridId)
            return kNotHandled;
        const auto& heard = message.As<NMLISTCTRL>();
        // A code missing from the table makes at() throw instead of passing unrecorded.
        m_heard += (m_heard.empty() ? "" : " ") + kNames.at(heard.hdr.code) + " " + std::to_string(heard.row) + "," +
                   std::to_string(heard.column);
        return 0;
    }

    std::string m_heard;
};

} // namespace test
