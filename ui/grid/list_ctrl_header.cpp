// The grid's header: its look, clicks on it, and the resizing of columns.
#include "ui/drawing/shapes.h"
#include "ui/grid/grid_drawing.h"
#include "ui/grid/list_ctrl.h"
#include "ui/helpers/mouse.h"
#include "ui/helpers/wait_cursor.h"

namespace
{

constexpr COLORREF kFlatPressedColour = 0xB48C82;
constexpr int kDividerInset = 4;
constexpr int kOverhang = 2; // puts the header's right edge out of sight
constexpr int kImageClearance = 2;
constexpr int kSortIndicatorWidth = 15;
constexpr int kSortIndicatorRise = 3; // the triangles lie at the top of their pictures

} // namespace

void CListCtrl::PaintHeader(HDC dc) const
{
    const RECT clip = ClipBoxOf(dc);
    if (!options.showHeader || clip.top >= HeaderHeight())
        return;
    const RECT strip = {0, 0, ClientRect().right + kOverhang, HeaderHeight()};
    if (!IsThemed())
        GdiFillSolidRectR(dc, strip, GetSysColor(COLOR_BTNFACE));

    for (int column = 0; column < ColumnCount(); ++column)
    {
        const RECT span = *GetColumnRect(column);
        if (span.left >= clip.right)
            break;
        if (span.right >= clip.left && !IsRectEmpty(&span))
            PaintHeaderItem(dc, column, span);
    }

    const RECT rest = {TotalWidth() - HorizontalPosition(), 0, strip.right, strip.bottom};
    if (IsThemed() && rest.left < ClientRect().right)
        m_visuals.headerTheme.DrawBackground(dc, HP_HEADERITEM, HIS_NORMAL, rest);
    else if (!IsThemed() && ColumnCount() > 0)
        GdiDraw3dRectR(dc, strip, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void CListCtrl::PaintHeaderItem(HDC dc, int column, const RECT& rect) const
{
    const bool pressed = column == m_press.headerColumn;
    if (IsThemed())
    {
        const int state = pressed ? HIS_PRESSED : column == m_hotHeaderColumn ? HIS_HOT : HIS_NORMAL;
        m_visuals.headerTheme.DrawBackground(dc, HP_HEADERITEM, state, rect);
    }
    else
    {
        if (pressed)
            GdiFillSolidRectR(dc, rect, kFlatPressedColour);
        const RECT divider = Shrunk({rect.right - 1, rect.top, rect.right, rect.bottom}, 0, kDividerInset);
        GdiFillSolidRectR(dc, divider, GetSysColor(COLOR_BTNSHADOW));
        GdiFillSolidRectR(dc, Moved(divider, 1, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    const GridColumn& record = *GetColumn(column);
    const bool sorted = options.sortable && !record.fixed && record.id == m_model.sortColumnId;
    PaintHeaderLabel(dc, column, rect, sorted && record.width > kSortIndicatorWidth);
}

void CListCtrl::PaintHeaderLabel(HDC dc, int column, const RECT& rect, bool withSortIndicator) const
{
    const GridColumn& record = *GetColumn(column);
    const HIMAGELIST images = m_visuals.images.Get();
    RECT label = Moved(LabelRect(WithoutDivider(rect), column), 0, 1);
    if (withSortIndicator)
    {
        label.right -= kSortIndicatorWidth;
        const POINT at = {label.right + kLabelMargin, HeightOf(rect) / 2 - kSortIndicatorRise};
        DrawClippedImage(dc, images, options.sortDown ? kGridImageSortDown : kGridImageSortUp, at, rect);
    }
    if (record.headerImage != kNoImage)
    {
        const RECT clip = {rect.left, rect.top, rect.right - kImageClearance, rect.bottom};
        DrawLabelImage(dc, images, record.headerImage, label, PlaceBeside(record.text, IsThemed()), clip);
        label.left += ImageAdvance(images);
    }
    if (!IsRectEmpty(&label))
        DrawTransparentText(dc, m_visuals.font.Get(), record.text, label, GetSysColor(COLOR_WINDOWTEXT),
                            LabelFormat(record.style));
}

bool CListCtrl::IsResizeHandle(const HeaderHit& hit) const
{
    return hit.onDivider && !GetColumn(hit.column)->fixed;
}

void CListCtrl::SetHotHeaderColumn(int column)
{
    if (std::exchange(m_hotHeaderColumn, column) != column && IsThemed())
        InvalidateHeader();
}

void CListCtrl::OnHeaderPress(const HeaderHit& hit)
{
    if (IsResizeHandle(hit))
    {
        SetCursor(m_visuals.resizeCursor.Get());
        m_resize = {hit.column, GetColumnWidth(hit.column), MessagePosition().x};
        return;
    }
    m_press.headerColumn = hit.column;
    InvalidateHeader();
}

void CListCtrl::OnHeaderClick(int column)
{
    if (!options.showHeader || !options.sortable)
        return;
    const CWaitCursor wait;
    const int columnId = GetColumnId(column);
    options.sortDown = std::exchange(m_model.sortColumnId, columnId) != columnId || !options.sortDown;
    m_model.selection = {};
    Invalidate();
}

bool CListCtrl::IsScrolledFullyRight() const
{
    return HasHorizontalBar() && HorizontalPosition() >= TotalWidth() - ClientRect().right - 1;
}

// At the right end a narrower column pulls the view along, so that its edge never follows the mouse. There the column
// shrinks by a timer, the faster the further the mouse goes.
void CListCtrl::ResizeColumnDrag()
{
    const int x = MessagePosition().x;
    const int width = std::max(m_resize.startWidth - m_resize.pressX + x, 0);
    if (m_resize.timerStartX)
        return;
    if (IsScrolledFullyRight() && width < GetColumnWidth(m_resize.column))
    {
        m_resize.timerStartX = x;
        SetTimer(Handle(), kShrinkTimer, kTickMs, nullptr);
        return;
    }
    SetColumnWidth(m_resize.column, width);
}

void CListCtrl::ShrinkColumnOnTimer()
{
    const int x = MessagePosition().x;
    if (!m_resize.timerStartX || !HasHorizontalBar() || x > *m_resize.timerStartX)
    {
        KillTimer(Handle(), kShrinkTimer);
        m_resize = {m_resize.column, GetColumnWidth(m_resize.column), x};
    }
    else if (x < m_resize.pressX && IsScrolledFullyRight())
    {
        m_resize.startWidth = std::max(GetColumnWidth(m_resize.column) + x - *m_resize.timerStartX, 0);
        SetColumnWidth(m_resize.column, m_resize.startWidth);
    }
}
