// What the grid holds, apart from its window: the columns in the order they were added and in the order they are
// shown, the rows with their cells, the selection and the sort column. A test can build and change one on its own.
//
// Because columns move, they are addressed in two ways. `column` is a place on the screen, counted from the left;
// `columnId` is the number of columns that were added before it. Every operation checks its indices.
#pragma once

#include "ui/grid/grid_records.h"
#include "ui/grid/row_selection.h"

#include <optional>

// The first two are the mouse messages' flags for Shift and Ctrl.
enum class SelectFlags : uint32_t
{
    None = 0,
    Extend = MK_SHIFT,
    Toggle = MK_CONTROL,
    NoEdit = 0x1000,
};
DEFINE_FLAG_OPERATORS(SelectFlags)

struct GridCellColors
{
    COLORREF back;
    COLORREF text;
};

struct GridRowSpan
{
    int first;
    int last;
};

class GridModel
{
public:
    RowSelection selection;
    int sortColumnId = kNoColumn;

    // The column in its place; null when there was none, or no room for it.
    GridColumn* AddColumn(Owned<GridColumn> newColumn);
    int ColumnCount() const { return static_cast<int>(m_displayOrder.Count()); }
    GridColumn* GetColumn(int column) const;
    GridColumn* FindColumn(int columnId) const;
    int GetColumnId(int column) const;
    int GetColumnWidth(int column) const;

    // False when the width stays as it was, which a fixed column's always does.
    bool SetColumnWidth(int column, int width);
    bool SetColumnStyle(int column, GridCellKind kind, GridStyle style);

    // Takes the column out of its place and puts it in front of the one that was at `insertBefore`, which may be
    // ColumnCount() for the end.
    void MoveColumn(int column, int insertBefore);

    // The widths of the columns left of `column`; TotalWidth() is that of all of them.
    int WidthBefore(int column) const;
    int TotalWidth() const { return WidthBefore(ColumnCount()); }

    // Text and image are the first cell's. kNoRow without columns or memory.
    int AddRow(const wchar_t* text, int image, GridCellKind kind, GridStyle style);

    // The selection stays on the rows that remain.
    bool DeleteRow(int row);
    void DeleteAllRows();
    int RowCount() const { return static_cast<int>(m_rows.Count()); }
    GridRow* GetRow(int row) const;
    uintptr_t GetRowData(int row) const;
    bool SetRowData(int row, uintptr_t data);

    // Kind, style and list are the cell's own or else its column's.
    GridCell* GetCell(int row, int columnId) const;
    bool SetCellText(int row, int columnId, const wchar_t* text);
    bool SetCellComboSel(int row, int columnId, int index);
    bool SetCellValue(int row, int columnId, int value);
    bool SetCellImage(int row, int columnId, int image);
    const wchar_t* GetCellText(int row, int columnId) const; // never null
    GridCellKind GetCellKind(int row, int columnId) const;
    GridStyle GetCellStyle(int row, int columnId) const;
    const GridChoices* GetCellList(int row, int columnId) const;
    GridCellColors GetCellColors(int row, int columnId) const;
    int GetCellImage(int row, int columnId) const;

    // A link that is not read-only: it shows the hand and is underlined under the mouse, and a click follows it.
    bool IsLiveLink(GridPosition cell) const;

    // Ignores case; kNoChoice when the text is not in the list.
    static int FindListText(const GridChoices& list, const wchar_t* text);

    // The leading row, and with `cellSelection` the current column.
    GridPosition GetSelection(bool cellSelection) const;

    // Selects as a click with these keys on the row would, but leaves the current cell alone. True when the owner is
    // to be told, which it is not of a row that Ctrl takes out.
    bool ChangeSelection(int row, SelectFlags flags, bool singleSelection);

    // As a rubber band selects: from the first row, which becomes the anchor, to the last, which becomes the current
    // one without a current column. Without rows nothing is selected and there is no anchor.
    void SelectBand(std::optional<GridRowSpan> rows);

private:
    COwnedArray<GridColumn> m_columns; // by id
    CPtrArray<GridColumn> m_displayOrder;
    COwnedArray<GridRow> m_rows;
};
