// How the user changes the values of the grid's cells.
#include "ui/grid/list_ctrl.h"

bool CListCtrl::BeginEdit(int row, int column)
{
    if (!EnsureVisible(row, column) || !HasFocus())
        return false;
    const std::optional<RECT> rect = GetCellRect(row, column);
    if (!rect || column == kNoColumn)
        return false;

    const int columnId = GetColumnId(column);
    const GridCellKind kind = GetCellKind(row, columnId);
    const GridStyle style = GetCellStyle(row, columnId);
    if (HasFlag(style, LCS_READONLY) || (kind != LCK_EDIT && kind != LCK_CHOICE))
        return true;

    m_editing = true;
    RepaintNow();
    const EditedCell cell = {Handle(), {row, column}, *rect, style, GetCellText(row, columnId)};
    if (kind == LCK_EDIT ? m_edit.Show(cell) : m_combo.Show(cell, options.themed, *GetCellList(row, columnId)))
        return true;
    m_editing = false;
    InvalidateCell(row);
    return false;
}

void CListCtrl::OnEndEdit(const NMLISTEDIT& edit)
{
    m_editing = false;
    if (edit.key != VK_ESCAPE && SetCellText(edit.row, GetColumnId(edit.column), edit.text))
    {
        if (edit.key == VK_TAB)
            Post(WM_KEYDOWN, VK_TAB);
        Notify(LCN_VALUECHANGED, {edit.row, edit.column});
    }
    Invalidate();
}

// An editor stores its text when it loses the focus.
void CListCtrl::CommitEdit() const
{
    if (m_editing)
        Focus();
}

// An editor knows its row by number, and must not store its text into the one that takes that number over.
void CListCtrl::CancelEdit()
{
    m_edit.End(VK_ESCAPE);
    m_combo.End(VK_ESCAPE);
}

// False when the cell has no box that the user may change.
bool CListCtrl::ToggleBox(GridPosition position, int tristateCycle)
{
    const int columnId = GetColumnId(position.column);
    const GridCellKind kind = GetCellKind(position.row, columnId);
    if (!IsBox(kind) || HasFlag(GetCellStyle(position.row, columnId), LCS_READONLY))
        return false;

    int& value = GetCell(position.row, columnId)->value;
    const int64_t next = int64_t{value} + 1;
    value = static_cast<int>(kind == LCK_CHECK ? next & 1 : next % tristateCycle);
    Notify(LCN_VALUECHANGED, position);
    InvalidateCell(position.row);
    return true;
}
