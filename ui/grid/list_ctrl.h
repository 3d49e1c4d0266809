// The owner-drawn grid: rows of cells under a header whose columns the user can resize and reorder.
//
// Because columns move, they are addressed in two ways. `column` is a place on the screen, counted from the left;
// `columnId` is the number of columns that were added before it. Every operation checks its indices.
#pragma once

#include "ui/grid/grid_notifications.h"
#include "ui/grid/grid_options.h"
#include "ui/grid/grid_records.h"
#include "ui/window/window_impl.h"

// The first two are the mouse messages' flags for Shift and Ctrl.
enum class SelectFlags : uint32_t
{
    None = 0,
    Extend = MK_SHIFT,
    Toggle = MK_CONTROL,
    NoEdit = 0x1000,
};
DEFINE_FLAG_OPERATORS(SelectFlags)

struct GridPosition
{
    int row = kNoRow;
    int column = kNoColumn;

    bool operator==(const GridPosition&) const = default;
};

class CListCtrl : public CWindowImpl
{
public:
    GridOptions options;

    CListCtrl();
    ~CListCtrl() override;

    // Must run before a dialog with a "ListCtrl" control is created.
    static bool RegisterWindowClass();
    bool Create(const WindowParams& params);
    bool SubclassWindow(HWND window);

    // The column in its place; null when there was none, or no room for it.
    GridColumn* AddColumn(Owned<GridColumn> column);
    int ColumnCount() const;
    GridColumn* GetColumn(int column) const;
    GridColumn* FindColumn(int columnId) const;
    int GetColumnId(int column) const;
    int GetColumnWidth(int column) const;
    bool SetColumnWidth(int column, int width);
    bool SetColumnStyle(int column, GridCellKind kind, GridStyle style);
    bool AutoSizeColumn(int column);

    // Text and image are the first cell's. kNoRow without columns or memory.
    int AddRow(const wchar_t* text = nullptr, int image = kNoImage, GridCellKind kind = LCK_TEXT,
               GridStyle style = LCS_DEFAULT);
    bool DeleteRow(int row);
    void DeleteAllRows();
    int RowCount() const;
    GridRow* GetRow(int row) const;
    uintptr_t GetRowData(int row) const;
    bool SetRowData(int row, uintptr_t data);

    // The setters do not repaint. Kind, style and list are the cell's own or else its column's.
    GridCell* GetCell(int row, int columnId) const;
    bool SetCellText(int row, int columnId, const wchar_t* text);
    bool SetCellComboSel(int row, int columnId, int index);
    bool SetCellValue(int row, int columnId, int value);
    bool SetCellImage(int row, int columnId, int image);
    const wchar_t* GetCellText(int row, int columnId) const; // never null
    GridCellKind GetCellKind(int row, int columnId) const;
    GridStyle GetCellStyle(int row, int columnId) const;
    const GridChoices* GetCellList(int row, int columnId) const;
    HFONT GetCellFont(int row, int columnId) const;
    int GetCellImage(int row, int columnId) const;

    // Ignores case; kNoChoice when the text is not in the list.
    static int FindListText(const GridChoices& list, const wchar_t* text);

    // The current row when it is selected, else the first selected one, else kNoRow.
    int GetSelectedRow() const;
    GridPosition GetSelection() const;
    bool IsRowSelected(int row) const;

    // As a click would: notifies, and opens the cell's editor when the grid has the focus.
    bool SelectRow(int row, int column, SelectFlags flags = SelectFlags::None);

    // Moves the current cell and shows it; selects nothing.
    void SetCurSel(int row, int column);

    // In these kNoColumn means the whole row. A row that is out of view has no rectangle.
    bool EnsureVisible(int row, int column = kNoColumn);
    std::optional<RECT> GetCellRect(int row, int column = kNoColumn) const;
    void InvalidateCell(int row, int column = kNoColumn) const;
};
