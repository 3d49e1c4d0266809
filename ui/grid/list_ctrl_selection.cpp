// Selecting rows of the grid, one by one and with the rubber band.
#include "ui/grid/list_ctrl.h"

namespace
{

constexpr UINT kEditDelayMs = 250;
constexpr DWORD kAutoScrollPauseMs = 10;

} // namespace

void CListCtrl::SetCurSel(int row, int column)
{
    if (!GetRow(row))
        return;
    m_model.selection.current = {row, column};
    EnsureVisible(row, column);
}

bool CListCtrl::SelectRow(int row, int column, SelectFlags flags)
{
    if (!GetRow(row))
        return false;
    const bool announce = m_model.ChangeSelection(row, flags, options.singleSelection);
    m_model.selection.MakeCurrent(row, column);
    if (announce)
        Notify(LCN_SELCHANGED, m_model.selection.current);
    if (!HasFlag(flags, SelectFlags::NoEdit))
        EditWhenVisible(row);
    Invalidate();
    return true;
}

// A cell that has to be scrolled in waits a moment, or it would move away between the clicks of a double click.
void CListCtrl::EditWhenVisible(int row)
{
    const GridPosition current = m_model.selection.current;
    if (!IsCellVisible(row, current.column, false))
        SetTimer(Handle(), kEditTimer, kEditDelayMs, nullptr);
    else if (current.column != kNoColumn)
        BeginEdit(current.row, current.column);
}

bool CListCtrl::UpdateRubberBand(POINT point)
{
    HideTitleTip();
    const auto [left, right] = std::minmax({m_band.anchor.x, point.x + HorizontalPosition()});
    const auto [top, bottom] = std::minmax({m_band.anchor.y, point.y + VerticalPosition()});
    m_band.rect = {left, top, right, bottom};
    SelectRowsInRect();
    SetTimer(Handle(), kRubberBandTimer, kTickMs, nullptr);
    if (GetTickCount() - m_band.lastScrollTime > kAutoScrollPauseMs && AutoScrollToPoint(point))
        m_band.lastScrollTime = GetTickCount();
    RepaintNow();
    return !IsRectEmpty(&m_band.rect);
}

void CListCtrl::SelectRowsInRect()
{
    m_model.SelectBand(GridRowsInBand(m_model, View(), m_band.rect));
}

// The band's moving edges end up just outside the view.
bool CListCtrl::AutoScrollToPoint(POINT point)
{
    bool scrolled = false;
    const auto scroll = [&](int bar, int code) {
        const int before = GetScrollPos(Handle(), bar);
        Send(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code);
        const bool moved = GetScrollPos(Handle(), bar) != before;
        scrolled |= moved;
        return moved;
    };

    const RECT body = BodyRect();
    RECT& band = m_band.rect;
    if (point.y < body.top && scroll(SB_VERT, SB_LINEUP))
    {
        band.top = VerticalPosition() + body.top - 1;
        band.bottom = std::max(m_band.anchor.y, VerticalPosition() + point.y - 1);
    }
    if (point.y > body.bottom && scroll(SB_VERT, SB_LINEDOWN))
    {
        band.top = std::min(m_band.anchor.y, VerticalPosition() + point.y + 1);
        band.bottom = VerticalPosition() + body.bottom + 1;
    }
    if (point.x < body.left && scroll(SB_HORZ, SB_LINELEFT))
    {
        band.left = HorizontalPosition() + body.left - 1;
        band.right = std::max(m_band.anchor.x, HorizontalPosition() + point.x - 1);
    }
    if (point.x > body.right && scroll(SB_HORZ, SB_LINERIGHT))
    {
        band.left = std::min(m_band.anchor.x, HorizontalPosition() + point.x + 1);
        band.right = HorizontalPosition() + body.right + 1;
    }
    return scrolled;
}
