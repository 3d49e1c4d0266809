// Reordering the grid's columns by dragging their header items.
#include "ui/grid/drag_drop/header_data.h"
#include "ui/grid/grid_header_painter.h"
#include "ui/grid/list_ctrl.h"

void CListCtrl::BeginHeaderDrag()
{
    HideTitleTip(true);
    const std::optional<RECT> item = GetColumnRect(m_press.headerColumn);
    if (!item)
        return;

    m_drag = {m_press.headerColumn};
    const SIZE size = {WidthOf(*item), HeightOf(*item)};
    m_dragSupport.DoDragDrop({DrawDragPicture(m_drag.column, size), size, GetSysColor(COLOR_WINDOW)}, DROPEFFECT_MOVE);
    m_dropArrows.Show(false);
    EndButtonPress();
    m_drag = {};
}

UniqueBitmap CListCtrl::DrawDragPicture(int column, SIZE size) const
{
    const ClientDc client(Handle());
    UniqueBitmap picture(CreateCompatibleBitmap(client.Get(), size.cx, size.cy));
    const UniqueDc dc(CreateCompatibleDC(client.Get()));
    if (!picture || !dc)
        return {};

    const ScopedSelect selected(dc.Get(), picture.Get());
    PaintDraggedHeaderItem(dc.Get(), Scene(), column, {0, 0, size.cx, size.cy});
    return picture;
}

DWORD CListCtrl::QueryColumnDrop(const FORMATETC& format, const STGMEDIUM& medium, POINT point)
{
    const bool isOwnColumn = format.cfFormat == HeaderClipboardFormat() && HeaderDataNames(medium, Handle());
    return isOwnColumn && UpdateDropArrows(point) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

bool CListCtrl::UpdateDropArrows(POINT point)
{
    const std::optional<HeaderHit> hit = HitTestHeader(point);
    SetHotHeaderColumn(hit ? hit->column : kNoColumn);
    m_drag.insertBefore = kNoColumn;
    if (hit)
    {
        const RECT span = *GetColumnRect(hit->column);
        const int place = hit->column + (point.x >= span.left + WidthOf(span) / 2 ? 1 : 0);
        if (place != m_drag.column && place != m_drag.column + 1)
            m_drag.insertBefore = place;
    }
    if (m_drag.insertBefore == kNoColumn)
    {
        m_dropArrows.Show(false);
        return false;
    }
    m_dropArrows.Position(ToScreen({WidthBefore(m_drag.insertBefore) - HorizontalPosition(), HeaderHeight() / 2}));
    return true;
}

bool CListCtrl::MoveDroppedColumn(const FORMATETC& format)
{
    if (format.cfFormat != HeaderClipboardFormat() || m_drag.column >= ColumnCount())
        return false;
    if (m_drag.column == kNoColumn || m_drag.insertBefore == kNoColumn)
        return true;

    m_model.MoveColumn(m_drag.column, m_drag.insertBefore);
    Invalidate();
    return true;
}
