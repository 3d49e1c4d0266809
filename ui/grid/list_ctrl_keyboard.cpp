// What the keys do in the grid.
#include "ui/grid/list_ctrl.h"

namespace
{

constexpr int kTristateKeyCycle = 3;
constexpr int kLinesWithControl = 10;

bool IsKeyDown(int key)
{
    return GetKeyState(key) < 0;
}

// kNoRow or kNoColumn when there are none.
int ClampIndex(int index, int count)
{
    return std::min(std::max(index, 0), count - 1);
}

// None for a key that does not move between rows.
std::optional<int> RowAfterKey(UINT key, int row, int rowCount, int rowsInView)
{
    switch (key)
    {
    case VK_UP:
        return row - 1;
    case VK_DOWN:
        return row + 1;
    case VK_PRIOR:
        return row - rowsInView + 1;
    case VK_NEXT:
        return row + rowsInView - 1;
    case VK_HOME:
        return 0;
    case VK_END:
        return rowCount - 1;
    default:
        return std::nullopt;
    }
}

} // namespace

void CListCtrl::OnKeyDown(UINT key)
{
    StopSmoothScroll();
    const bool control = IsKeyDown(VK_CONTROL);
    const bool shift = IsKeyDown(VK_SHIFT);
    const SelectFlags extend = shift ? SelectFlags::Extend : SelectFlags::None;
    GridPosition position = GetSelection();

    if (key == VK_SPACE)
    {
        ToggleBox(position, kTristateKeyCycle);
    }
    else if (key == 'A' && control && !options.singleSelection)
    {
        m_model.selection.SetRange(0, RowCount() - 1);
    }
    else if (key >= 'A' && key <= 'Z' && !control)
    {
        FindRowByLetter(static_cast<wchar_t>(key), position);
    }
    else if ((key == VK_RETURN || key == VK_F2) && !control)
    {
        SelectRow(position.row, position.column, extend);
    }
    else if (Navigate(key, control, shift, position) && !control)
    {
        SelectRow(position.row, position.column, extend | SelectFlags::NoEdit);
    }
}

// False for a key that does not navigate.
bool CListCtrl::Navigate(UINT key, bool control, bool shift, GridPosition& position)
{
    if (const std::optional<int> row = RowAfterKey(key, position.row, RowCount(), VisibleRowCount(false)))
    {
        position.row = ClampIndex(*row, RowCount());
        SetCurSel(position.row, position.column);
        return true;
    }
    if (key != VK_LEFT && key != VK_RIGHT && (key != VK_TAB || control))
        return false;

    const int step = key == VK_LEFT || (key == VK_TAB && shift) ? -1 : 1;
    if (options.cellSelection)
    {
        position.column = ClampIndex(position.column + step, ColumnCount());
        SetCurSel(position.row, position.column);
    }
    else if (key != VK_TAB)
    {
        ScrollTo(SB_HORZ, HorizontalPosition() + step * kHorizontalLine * (control ? kLinesWithControl : 1));
    }
    return true;
}

void CListCtrl::FindRowByLetter(wchar_t letter, GridPosition current)
{
    const int columnId = m_model.sortColumnId == kNoColumn ? 0 : m_model.sortColumnId;
    const auto matches = [&](int row) { return m_typeAhead.Matches(GetCellText(row, columnId)); };
    const TypeAhead::Search search = m_typeAhead.Type(letter, GetTickCount());
    if (search == TypeAhead::Search::UnlessCurrentMatches && matches(current.row))
        return;

    const int start = search == TypeAhead::Search::FromTop ? 0 : current.row + 1;
    for (int tried = 0; tried < RowCount(); ++tried)
    {
        if (const int row = (start + tried) % RowCount(); matches(row))
        {
            SelectRow(row, current.column);
            EnsureVisible(row, current.column);
            return;
        }
    }
}
