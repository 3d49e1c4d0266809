// What the grid shows under a mouse with no button down: hot items, cursors and tips.
#include "ui/grid/grid_drawing.h"
#include "ui/grid/list_ctrl.h"

void CListCtrl::OnMouseHover(POINT point)
{
    const std::optional<HeaderHit> hit = HitTestHeader(point);
    SetHotHeaderColumn(hit ? hit->column : kNoColumn);
    if (hit && IsResizeHandle(*hit))
        SetCursor(m_visuals.resizeCursor.Get());

    const GridPosition cell = HitTestCell(point).value_or(GridPosition());
    SetHotCell(cell);
    if (m_model.IsLiveLink(cell))
        SetCursor(m_visuals.handCursor);
    UpdateRowToolTip(cell.row);
    UpdateTitleTip(point, cell);
}

void CListCtrl::OnMouseLeave()
{
    SetHotHeaderColumn(kNoColumn);
    SetHotCell({});
}

void CListCtrl::SetHotCell(GridPosition cell)
{
    if (cell == m_hotCell)
        return;
    for (const GridPosition changed : {m_hotCell, cell})
    {
        if (m_model.IsLiveLink(changed))
            InvalidateCell(changed.row, changed.column);
    }
    m_hotCell = cell;
}

void CListCtrl::UpdateRowToolTip(int row)
{
    if (const std::optional<RECT> rect = GetCellRect(row))
        m_toolTip.SetTool(*rect, GetRow(row)->tipText);
    else
        m_toolTip.RemoveTool();
}

bool CListCtrl::UpdateTitleTip(POINT point, GridPosition position)
{
    if (m_editing || position == m_titleTipCell)
        return false;
    const int columnId = GetColumnId(position.column);
    const GridCell* const cell = GetCell(position.row, columnId);
    if (const std::optional<RECT> rect = GetCellRect(position.row, position.column); rect && cell)
    {
        RECT label = LabelRect(WithoutDivider(*rect), position.column);
        if (options.cellImages && cell->image != kNoImage)
            label.left += ImageAdvance(options.cellImages);
        if (!Contains(label, point))
            return false;

        const GridCellKind kind = GetCellKind(position.row, columnId);
        const POINT origin = ToScreen({0, 0});
        if (!IsBox(kind) && kind != LCK_PROGRESS &&
            m_titleTip.Show(Moved(label, origin.x, origin.y), cell->text, GetRow(position.row)->tipText))
        {
            m_titleTipCell = position;
            return true;
        }
    }
    HideTitleTip(true);
    return false;
}

// While its cell is remembered, the tip does not come back there.
void CListCtrl::HideTitleTip(bool forgetCell)
{
    if (forgetCell)
        m_titleTipCell = {};
    m_titleTip.Hide();
}
