// Paints the grid's background, rows and frame.
#include "ui/drawing/shapes.h"
#include "ui/grid/grid_drawing.h"
#include "ui/grid/list_ctrl.h"
#include "ui/grid/number_text.h"
#include "ui/window/paint.h"

namespace
{

constexpr COLORREF kHotLinkColour = 0xC80000;
constexpr COLORREF kMarkColour = RGB(0, 0, 0);
constexpr int kColouredCellCorner = 3;
constexpr int kPictureClearance = 16;

GridImage BoxImage(GridCellKind kind, int value)
{
    if (kind == LCK_CHECK)
        return value < 1 ? kGridImageEmptyBox : kGridImageBlueTick;
    return value == 0 ? kGridImageRedCross : value == 1 ? kGridImageGreenTick : kGridImageEmptyBox;
}

void DrawBackgroundPicture(HDC dc, HBITMAP picture, const RECT& body, bool tile)
{
    BITMAP info = {};
    const UniqueDc source(CreateCompatibleDC(dc));
    if (!source || !GetObjectW(picture, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    const ScopedSelect selected(source.Get(), picture);
    const auto copyTo = [&](int x, int y) {
        BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
    };
    if (!tile)
    {
        const int spareHeight = HeightOf(body) - (info.bmHeight + kPictureClearance);
        copyTo(std::max<int>(WidthOf(body) - info.bmWidth, 0) / 2, spareHeight > 0 ? spareHeight / 2 : body.top);
        return;
    }
    for (int y = 0; y < body.bottom; y += info.bmHeight)
    {
        for (int x = 0; x < body.right; x += info.bmWidth)
            copyTo(x, y);
    }
}

} // namespace

void CListCtrl::OnPaint(HDC target)
{
    const CMemoryPaintDC memory(target);
    const HDC dc = memory.Get();
    const ScopedDcState state(dc);
    PaintBackground(dc);
    PaintRows(dc, FirstVisibleRow(), HeaderHeight());
    PaintRubberBand(dc);
    PaintHeader(dc);
}

void CListCtrl::OnNcPaint(const Message& message) const
{
    CallDefault(message);
    const RECT window = ScreenRect();
    RECT frame = Moved(window, -window.left, -window.top);
    const WindowDc dc(Handle());
    DrawEdge(dc.Get(), &frame, EDGE_RAISED, BF_RECT | BF_FLAT | BF_MONO);
}

void CListCtrl::PaintBackground(HDC dc) const
{
    GdiFillSolidRectR(dc, ClipBoxOf(dc), GetSysColor(COLOR_WINDOW));
    const RECT body = BodyRect();
    if (options.backgroundBitmap && !IsRectEmpty(&body))
        DrawBackgroundPicture(dc, options.backgroundBitmap.Get(), body, options.tileBackground);
}

void CListCtrl::PaintRows(HDC dc, int firstRow, int top)
{
    const RECT clip = ClipBoxOf(dc);
    RECT rect = {-HorizontalPosition(), top, TotalWidth() - 1, top + RowHeight()};
    for (int row = firstRow; row < RowCount() && rect.top < clip.bottom; ++row)
    {
        if (rect.bottom > clip.top)
            PaintRow(dc, row, rect);
        rect = Moved(rect, 0, RowHeight());
    }
}

void CListCtrl::PaintRow(HDC dc, int row, const RECT& rect)
{
    if (IsRowSelected(row) && IsThemed())
        DrawHighlight(dc, rect, LooksFocused() ? kFocusedHighlight : kUnfocusedHighlight);
    else if (IsRowSelected(row))
        GdiFillSolidRectR(dc, rect, GetSysColor(COLOR_HIGHLIGHT));

    const RECT clip = ClipBoxOf(dc);
    int left = rect.left;
    for (int column = 0; column < ColumnCount() && left < clip.right; left += GetColumnWidth(column++))
    {
        const RECT cell = WithoutDivider(RectAt(left, rect.top, GetColumnWidth(column), HeightOf(rect)));
        if (cell.right < clip.left || IsRectEmpty(&cell))
            continue;
        if (GetCellKind(row, GetColumnId(column)) == LCK_CUSTOM)
        {
            const ScopedDcState state(dc);
            DrawCustomCell(dc, row, column, cell);
        }
        else
        {
            PaintCell(dc, {row, column}, cell);
        }
    }
    if (const GridRow* const record = GetRow(row); record && record->marked)
        GdiFillSolidRect(dc, rect.left, rect.bottom - 1, WidthOf(rect), 1, kMarkColour);
}

void CListCtrl::PaintCell(HDC dc, GridPosition position, const RECT& rect) const
{
    const bool selected = IsRowSelected(position.row);
    const bool current = position == GetSelection();
    if (current)
        PaintCurrentCell(dc, rect);
    const GridCell* const cell = GetCell(position.row, GetColumnId(position.column));
    if (!cell)
        return;
    if (!selected && cell->backColor != GetSysColor(COLOR_WINDOW))
        DrawRoundedRect(dc, rect, kColouredCellCorner, cell->backColor, cell->backColor);

    RECT label = LabelRect(rect, position.column);
    if (options.cellImages && cell->image != kNoImage && !(current && m_editing))
    {
        DrawLabelImage(dc, options.cellImages, cell->image, label, PlaceBeside(cell->text, IsThemed()), rect);
        label.left += ImageAdvance(options.cellImages);
    }
    const bool onHighlight = selected && !current && !IsThemed();
    if (!IsRectEmpty(&label))
        PaintCellContent(dc, position, rect, label, onHighlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : cell->textColor);
}

void CListCtrl::PaintCurrentCell(HDC dc, const RECT& rect) const
{
    if (!IsThemed())
        DrawOutlinedRect(dc, rect, kFlatAccent, m_editing ? GetSysColor(COLOR_WINDOW) : kFlatAccent);
    else if (m_editing)
        DrawRoundFrame(dc, rect, kCurrentCellHighlight.outer, kCurrentCellHighlight.inner);
    else if (HasFocus())
        DrawHighlight(dc, rect, kCurrentCellHighlight);
}

void CListCtrl::PaintCellContent(HDC dc, GridPosition position, const RECT& rect, const RECT& label,
                                 COLORREF colour) const
{
    const int columnId = GetColumnId(position.column);
    const GridCell& cell = *GetCell(position.row, columnId);
    const GridCellKind kind = GetCellKind(position.row, columnId);
    const GridStyle style = GetCellStyle(position.row, columnId);
    if (IsBox(kind))
    {
        DrawLabelImage(dc, m_visuals.images.Get(), BoxImage(kind, cell.value), label, ImagePlace::LeftOfCentre, rect);
    }
    else if (kind == LCK_PROGRESS)
    {
        const bool themed = options.themed && !m_visuals.progressTheme.IsNull() && !HasFlag(style, LCS_FLATBAR);
        DrawProgressBar(dc, rect, ReadDecimal(cell.text), themed ? &m_visuals.progressTheme : nullptr);
    }
    else if (position == m_hotCell && IsLiveLink(position))
    {
        DrawTransparentText(dc, m_visuals.linkFont.Get(), cell.text, label, kHotLinkColour, LabelFormat(style));
    }
    else
    {
        DrawTransparentText(dc, GetCellFont(position.row, columnId), cell.text, label, colour, LabelFormat(style));
    }
}
