#include "ui/grid/grid_header_painter.h"

#include "ui/drawing/shapes.h"
#include "ui/grid/grid_drawing.h"

namespace
{

constexpr COLORREF kFlatPressedColour = 0xB48C82;
constexpr int kDividerInset = 4;
constexpr int kOverhang = 2; // puts the header's right edge out of sight
constexpr int kImageClearance = 2;
constexpr int kSortIndicatorWidth = 15;
constexpr int kSortIndicatorRise = 3; // the triangles lie at the top of their pictures

void PaintHeaderLabel(HDC dc, const GridScene& scene, int column, const RECT& rect, bool withSortIndicator)
{
    const GridColumn& record = *scene.model.GetColumn(column);
    const HIMAGELIST images = scene.visuals.images.Get();
    RECT label = Moved(LabelRect(WithoutDivider(rect), column), 0, 1);
    if (withSortIndicator)
    {
        label.right -= kSortIndicatorWidth;
        const POINT at = {label.right + kLabelMargin, HeightOf(rect) / 2 - kSortIndicatorRise};
        DrawClippedImage(dc, images, scene.options.sortDown ? kGridImageSortDown : kGridImageSortUp, at, rect);
    }
    if (record.headerImage != kNoImage)
    {
        const RECT clip = {rect.left, rect.top, rect.right - kImageClearance, rect.bottom};
        DrawLabelImage(dc, images, record.headerImage, label, PlaceBeside(record.text, scene.IsThemed()), clip);
        label.left += ImageAdvance(images);
    }
    if (!IsRectEmpty(&label))
        DrawTransparentText(dc, scene.visuals.font.Get(), record.text, label, GetSysColor(COLOR_WINDOWTEXT),
                            LabelFormat(record.style));
}

void PaintHeaderItem(HDC dc, const GridScene& scene, int column, const RECT& rect)
{
    const bool pressed = column == scene.pressedHeaderColumn;
    if (scene.IsThemed())
    {
        const int state = pressed ? HIS_PRESSED : column == scene.hotHeaderColumn ? HIS_HOT : HIS_NORMAL;
        scene.visuals.headerTheme.DrawBackground(dc, HP_HEADERITEM, state, rect);
    }
    else
    {
        if (pressed)
            GdiFillSolidRectR(dc, rect, kFlatPressedColour);
        const RECT divider = Shrunk({rect.right - 1, rect.top, rect.right, rect.bottom}, 0, kDividerInset);
        GdiFillSolidRectR(dc, divider, GetSysColor(COLOR_BTNSHADOW));
        GdiFillSolidRectR(dc, Moved(divider, 1, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    const GridColumn& record = *scene.model.GetColumn(column);
    const bool sorted = scene.options.sortable && !record.fixed && record.id == scene.model.sortColumnId;
    PaintHeaderLabel(dc, scene, column, rect, sorted && record.width > kSortIndicatorWidth);
}

} // namespace

void PaintHeader(HDC dc, const GridScene& scene)
{
    const GridView& view = scene.view;
    const RECT clip = ClipBoxOf(dc);
    if (!scene.options.showHeader || clip.top >= view.headerHeight)
        return;
    const RECT strip = {0, 0, view.client.right + kOverhang, view.headerHeight};
    if (!scene.IsThemed())
        GdiFillSolidRectR(dc, strip, GetSysColor(COLOR_BTNFACE));

    for (int column = 0; column < scene.model.ColumnCount(); ++column)
    {
        const RECT span = *GridColumnRect(scene.model, view, column);
        if (span.left >= clip.right)
            break;
        if (span.right >= clip.left && !IsRectEmpty(&span))
            PaintHeaderItem(dc, scene, column, span);
    }

    const RECT rest = {scene.model.TotalWidth() - view.horizontalPosition, 0, strip.right, strip.bottom};
    if (scene.IsThemed() && rest.left < view.client.right)
        scene.visuals.headerTheme.DrawBackground(dc, HP_HEADERITEM, HIS_NORMAL, rest);
    else if (!scene.IsThemed() && scene.model.ColumnCount() > 0)
        GdiDraw3dRectR(dc, strip, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void PaintDraggedHeaderItem(HDC dc, const GridScene& scene, int column, const RECT& rect)
{
    GdiFillSolidRectR(dc, rect, GetSysColor(COLOR_BTNFACE));
    if (scene.IsThemed())
        scene.visuals.headerTheme.DrawBackground(dc, HP_HEADERITEM, HIS_PRESSED, rect);
    else
        GdiDraw3dRectR(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    PaintHeaderLabel(dc, scene, column, rect, false);
}
