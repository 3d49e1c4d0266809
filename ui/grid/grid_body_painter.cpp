#include "ui/grid/grid_body_painter.h"

#include "ui/drawing/shapes.h"
#include "ui/grid/grid_drawing.h"
#include "ui/grid/number_text.h"

namespace
{

constexpr COLORREF kHotLinkColour = 0xC80000;
constexpr COLORREF kMarkColour = RGB(0, 0, 0);
constexpr int kColouredCellCorner = 3;
constexpr int kPictureClearance = 16;
constexpr uint8_t kAlphaUnderBand = 180;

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

HFONT CellFont(const GridScene& scene, const GridCell& cell)
{
    return cell.font ? cell.font : scene.visuals.font.Get();
}

void PaintCurrentCell(HDC dc, const GridScene& scene, const RECT& rect)
{
    if (!scene.IsThemed())
        DrawOutlinedRect(dc, rect, kFlatAccent, scene.editing ? GetSysColor(COLOR_WINDOW) : kFlatAccent);
    else if (scene.editing)
        DrawRoundFrame(dc, rect, kCurrentCellHighlight.outer, kCurrentCellHighlight.inner);
    else if (scene.focused)
        DrawHighlight(dc, rect, kCurrentCellHighlight);
}

void PaintCellContent(HDC dc, const GridScene& scene, GridPosition position, const RECT& rect, const RECT& label,
                      COLORREF colour)
{
    const GridModel& model = scene.model;
    const int columnId = model.GetColumnId(position.column);
    const GridCell& cell = *model.GetCell(position.row, columnId);
    const GridCellKind kind = model.GetCellKind(position.row, columnId);
    const GridStyle style = model.GetCellStyle(position.row, columnId);
    if (IsBox(kind))
    {
        DrawLabelImage(dc, scene.visuals.images.Get(), BoxImage(kind, cell.value), label, ImagePlace::LeftOfCentre,
                       rect);
    }
    else if (kind == LCK_PROGRESS)
    {
        const CTheme& theme = scene.visuals.progressTheme;
        const bool themed = scene.options.themed && !theme.IsNull() && !HasFlag(style, LCS_FLATBAR);
        DrawProgressBar(dc, rect, ReadDecimal(cell.text), themed ? &theme : nullptr);
    }
    else if (position == scene.hotCell && model.IsLiveLink(position))
    {
        DrawTransparentText(dc, scene.visuals.linkFont.Get(), cell.text, label, kHotLinkColour, LabelFormat(style));
    }
    else
    {
        DrawTransparentText(dc, CellFont(scene, cell), cell.text, label, colour, LabelFormat(style));
    }
}

void PaintCell(HDC dc, const GridScene& scene, GridPosition position, const RECT& rect)
{
    const GridModel& model = scene.model;
    const bool selected = model.selection.Contains(position.row);
    const bool current = position == model.GetSelection(scene.options.cellSelection);
    if (current)
        PaintCurrentCell(dc, scene, rect);
    const GridCell* const cell = model.GetCell(position.row, model.GetColumnId(position.column));
    if (!cell)
        return;
    if (!selected && cell->backColor != GetSysColor(COLOR_WINDOW))
        DrawRoundedRect(dc, rect, kColouredCellCorner, cell->backColor, cell->backColor);

    const HIMAGELIST images = scene.options.cellImages;
    RECT label = LabelRect(rect, position.column);
    if (images && cell->image != kNoImage && !(current && scene.editing))
    {
        DrawLabelImage(dc, images, cell->image, label, PlaceBeside(cell->text, scene.IsThemed()), rect);
        label.left += ImageAdvance(images);
    }
    const bool onHighlight = selected && !current && !scene.IsThemed();
    if (!IsRectEmpty(&label))
        PaintCellContent(dc, scene, position, rect, label,
                         onHighlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : cell->textColor);
}

void PaintRow(HDC dc, const GridScene& scene, int row, const RECT& rect, const CustomCellPainter& paintCustomCell)
{
    const GridModel& model = scene.model;
    const bool selected = model.selection.Contains(row);
    if (selected && scene.IsThemed())
        DrawHighlight(dc, rect, scene.LooksFocused() ? kFocusedHighlight : kUnfocusedHighlight);
    else if (selected)
        GdiFillSolidRectR(dc, rect, GetSysColor(COLOR_HIGHLIGHT));

    const RECT clip = ClipBoxOf(dc);
    int left = rect.left;
    for (int column = 0; column < model.ColumnCount() && left < clip.right; left += model.GetColumnWidth(column++))
    {
        const RECT cell = WithoutDivider(RectAt(left, rect.top, model.GetColumnWidth(column), HeightOf(rect)));
        if (cell.right < clip.left || IsRectEmpty(&cell))
            continue;
        if (model.GetCellKind(row, model.GetColumnId(column)) == LCK_CUSTOM)
        {
            const ScopedDcState state(dc);
            paintCustomCell(dc, row, column, cell);
        }
        else
        {
            PaintCell(dc, scene, {row, column}, cell);
        }
    }
    if (const GridRow* const record = model.GetRow(row); record && record->marked)
        GdiFillSolidRect(dc, rect.left, rect.bottom - 1, WidthOf(rect), 1, kMarkColour);
}

} // namespace

void PaintBackground(HDC dc, const GridScene& scene)
{
    GdiFillSolidRectR(dc, ClipBoxOf(dc), GetSysColor(COLOR_WINDOW));
    const RECT body = GridBodyRect(scene.view);
    const UniqueBitmap& picture = scene.options.backgroundBitmap;
    if (picture && !IsRectEmpty(&body))
        DrawBackgroundPicture(dc, picture.Get(), body, scene.options.tileBackground);
}

void PaintRows(HDC dc, const GridScene& scene, int firstRow, int top, const CustomCellPainter& paintCustomCell)
{
    const GridView& view = scene.view;
    const RECT clip = ClipBoxOf(dc);
    RECT rect = {-view.horizontalPosition, top, scene.model.TotalWidth() - 1, top + view.rowHeight};
    for (int row = firstRow; row < scene.model.RowCount() && rect.top < clip.bottom; ++row)
    {
        if (rect.bottom > clip.top)
            PaintRow(dc, scene, row, rect, paintCustomCell);
        rect = Moved(rect, 0, view.rowHeight);
    }
}

void PaintRubberBand(HDC dc, const GridScene& scene, const RECT& band)
{
    const GridView& view = scene.view;
    const RECT shown = Moved(band, -view.horizontalPosition, -view.verticalPosition);
    const RECT body = GridBodyRect(view);
    RECT tinted;
    if (!IntersectRect(&tinted, &shown, &body))
        return;
    TintRect(dc, tinted, scene.IsThemed() ? GetSysColor(COLOR_HIGHLIGHT) : kFlatAccent, kAlphaUnderBand);
    const COLORREF frame = GetSysColor(scene.IsThemed() ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT);
    GdiDraw3dRectR(dc, shown, frame, frame);
}
