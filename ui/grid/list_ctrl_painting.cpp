// Paints the grid's client area through its painters, and its frame.
#include "ui/grid/grid_body_painter.h"
#include "ui/grid/grid_header_painter.h"
#include "ui/grid/list_ctrl.h"
#include "ui/window/paint.h"

GridScene CListCtrl::Scene() const
{
    return {.model = m_model,
            .options = options,
            .visuals = m_visuals,
            .view = View(),
            .hotCell = m_hotCell,
            .hotHeaderColumn = m_hotHeaderColumn,
            .pressedHeaderColumn = m_press.headerColumn,
            .editing = m_editing,
            .focused = HasFocus()};
}

CustomCellPainter CListCtrl::CustomCells()
{
    return [this](HDC dc, int row, int column, const RECT& cell) { DrawCustomCell(dc, row, column, cell); };
}

void CListCtrl::OnPaint(HDC target)
{
    const CMemoryPaintDC memory(target);
    const HDC dc = memory.Get();
    const ScopedDcState state(dc);
    const GridScene scene = Scene();
    PaintBackground(dc, scene);
    PaintRows(dc, scene, GridFirstVisibleRow(scene.view), scene.view.headerHeight, CustomCells());
    if (m_band.active)
        PaintRubberBand(dc, scene, m_band.rect);
    PaintHeader(dc, scene);
}

void CListCtrl::OnNcPaint(const Message& message) const
{
    CallDefault(message);
    const RECT window = ScreenRect();
    RECT frame = Moved(window, -window.left, -window.top);
    const WindowDc dc(Handle());
    DrawEdge(dc.Get(), &frame, EDGE_RAISED, BF_RECT | BF_FLAT | BF_MONO);
}
