// The selected rows of a grid, with its current cell and the row from which Shift extends.
#pragma once

#include "ui/grid/grid_records.h"

class RowSelection
{
public:
    GridPosition current;
    int anchor = kNoRow;

    bool Contains(int row) const { return std::ranges::binary_search(m_rows, row); }
    bool HasSeveral() const { return m_rows.Count() > 1; }
    bool IsOnly(int row) const { return m_rows.Count() == 1 && m_rows[0] == row; }

    // The current row when it is selected, else the first selected one, else kNoRow.
    int LeadingRow() const;

    // These leave the current cell and the anchor alone. Without memory, rows stay unselected.
    void Add(int row);
    void Remove(int row);
    void SetRange(int first, int last);
    void DeselectAll() { m_rows.Clear(); }

    // Several rows have no current column.
    void MakeCurrent(int row, int column) { current = {row, HasSeveral() ? kNoColumn : column}; }

    // Keeps everything on the same rows when one is taken out of the grid.
    void OnRowDeleted(int row);

private:
    uint32_t PlaceOf(int row) const;

    CArray<int> m_rows; // ascending
};
