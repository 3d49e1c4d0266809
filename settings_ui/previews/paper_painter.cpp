/*
 * Draws the whole preview: background, sheet, pages, size text and frame, in that order.
 * PaintPaperLayout selects the pen and brush that the helpers draw with and hands the sheet
 * rectangle to the routine for the layout type. The normal layout switches to tenths of a
 * millimetre and draws a mock page through a world transform, then restores the mapping, since
 * size text and frame are in pixels. The other two layouts stay in pixels and build on
 * DrawMiniPage.
 */
#include "settings_ui/previews/paper_painter.h"

#include "ui/drawing/shapes.h"
#include "ui/helpers/fixed_point.h"
#include "ui/helpers/translation.h"

namespace
{

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBackgroundColour = RGB(242, 242, 242);
constexpr COLORREF kSheetColour = RGB(250, 250, 250);
constexpr COLORREF kMiniPageColour = RGB(255, 255, 192);

constexpr int kNupSheetMargin = 3;
constexpr POINT kSizeTextInset = {5, 3};

// The mock-up of a page, in tenths of a millimetre: a large letter at the top left, a chart at the bottom left, and
// lines of text around them.
constexpr int kMockMargin = 127;
constexpr int kLineSpacing = 100;
constexpr int kParagraphIndent = 100;
constexpr SIZE kRoomOfLetter = {480, 500};
// An E, 400 on a side, from its own top left corner. The room kept for it adds 80 to the right and
// 100 below.
constexpr POINT kLetter[] = {{0, 0},     {400, 0},  {400, 80}, {80, 80},   {80, 160},  {320, 160},
                             {320, 240}, {80, 240}, {80, 320}, {400, 320}, {400, 400}, {0, 400}};
constexpr int kRoomOfChart = 1000;
// Five bars of 150 fill 750, and half a bar at either end makes 900. A change to the number of
// bars or their width changes this sum.
constexpr int kChartSize = 900;
constexpr int kBarWidth = 150;
constexpr struct
{
    int percent;
    COLORREF colour;
} kBars[] = {{40, kGrey}, {50, RGB(255, 0, 0)}, {55, RGB(0, 255, 0)}, {90, RGB(0, 0, 255)}, {30, kBlack}};

// These three draw with the pen, and with the device context's own brush.
void DrawBox(HDC dc, const RECT& rect, COLORREF fill)
{
    // The colour takes effect because PaintPaperLayout has selected the stock DC_BRUSH.
    SetDCBrushColor(dc, fill);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void DrawLine(HDC dc, POINT from, POINT to)
{
    const POINT ends[] = {from, to};
    Polyline(dc, ends, std::size(ends));
}

void DrawLetter(HDC dc, POINT corner)
{
    POINT outline[std::size(kLetter)];
    std::ranges::transform(kLetter, outline, [corner](POINT at) { return POINT{corner.x + at.x, corner.y + at.y}; });
    SetDCBrushColor(dc, kBlack);
    Polygon(dc, outline, std::size(outline));
}

void DrawChart(HDC dc, POINT bottomLeft)
{
    DrawBox(dc, RectAt(bottomLeft.x, bottomLeft.y - kChartSize, kChartSize, kChartSize), kWhite);
    int left = bottomLeft.x + kBarWidth / 2;
    for (const auto& [percent, colour] : kBars)
    {
        DrawBox(dc, {left, bottomLeft.y - MulDiv(kChartSize, percent, 100), left + kBarWidth, bottomLeft.y}, colour);
        left += kBarWidth;
    }
}

void DrawPageMock(HDC dc, SIZE paper)
{
    const RECT content = Shrunk({0, 0, paper.cx, paper.cy}, kMockMargin);
    DrawChart(dc, {content.left, content.bottom});
    DrawLetter(dc, {content.left, content.top});

    int nextIndent = kParagraphIndent;
    for (int y = content.top; y < content.bottom; y += kLineSpacing)
    {
        // Beside the letter, lines start 480 in, beside the chart 1000 in. Between them the first
        // line gets the paragraph indent and the exchange leaves 0 for the rest. On paper 2970
        // high that is y 127 to 527, then 627 to 1827, then from 1927 on.
        const int indent = y < content.top + kRoomOfLetter.cy   ? kRoomOfLetter.cx
                           : y >= content.bottom - kRoomOfChart ? kRoomOfChart
                                                                : std::exchange(nextIndent, 0);
        if (content.left + indent < content.right)
            DrawLine(dc, {content.left + indent, y}, {content.right, y});
    }
}

// Maps the page's own lengths to those of the sheet. Half scale, centred, with paper and sheet
// both 2100 by 2970, gives offsets of 525 and 742.5. A position that is not centred is in sheet
// lengths already and is not scaled.
XFORM PageTransform(const PaperLayout& layout)
{
    const SIZE sheet = layout.SheetAsDrawn();
    const SIZE paper = layout.PaperAsDrawn();
    const auto ratio = [](LONG a, LONG b) { return static_cast<float>(a) / static_cast<float>(b); };
    const float scale = layout.fit ? std::min(ratio(sheet.cx, paper.cx), ratio(sheet.cy, paper.cy))
                                   : ratio(layout.placement.scale, PagePlacement::kFullScale);
    const bool centred = layout.fit || layout.centre;
    return {.eM11 = scale,
            .eM22 = scale,
            .eDx = centred ? (sheet.cx - paper.cx * scale) / 2 : layout.placement.left,
            .eDy = centred ? (sheet.cy - paper.cy * scale) / 2 : layout.placement.top};
}

void DrawNormalLayout(HDC dc, const RECT& sheetRect, const PaperLayout& layout)
{
    const SIZE sheet = layout.SheetAsDrawn();
    const SIZE paper = layout.PaperAsDrawn();
    POINT origin = {sheetRect.left, sheetRect.top};
    // Taken to device units while the old mapping still holds, because SetViewportOrgEx expects
    // those. This keeps an offset the buffer's device context may have.
    LPtoDP(dc, &origin, 1);

    const ScopedDcState state(dc);
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, sheet.cx, sheet.cy, nullptr);
    SetViewportExtEx(dc, WidthOf(sheetRect), HeightOf(sheetRect), nullptr);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    DrawBox(dc, {0, 0, sheet.cx, sheet.cy}, kSheetColour);

    // World transforms work in GM_ADVANCED only. If setting one fails, the sheet stays empty
    // rather than showing the page at the wrong place.
    SetGraphicsMode(dc, GM_ADVANCED);
    const XFORM transform = PageTransform(layout);
    if (!SetWorldTransform(dc, &transform))
        return;
    DrawBox(dc, {0, 0, paper.cx, paper.cy}, kWhite);
    DrawPageMock(dc, paper);
}

void DrawMiniPage(HDC dc, const RECT& rect, int number, bool borders, HFONT font)
{
    constexpr int kLinesOnPage = 20;
    constexpr int kSmallestStep = 5;

    GdiFillSolidRectR2(dc, rect, kMiniPageColour);
    if (borders)
        GdiDraw3dRectR(dc, rect, kBlack, kBlack);

    const int step = std::max(HeightOf(rect) / kLinesOnPage, kSmallestStep);
    const int top = rect.top + 2 * step;
    const int bottom = rect.bottom - 2 * step;
    // Starts no later than the last row, so that a page too low for the margins still gets one
    // line: at 15 pixels the step is 5, the end is row 5 and the start row 4.
    for (int y = std::min(top, bottom - 1); y < bottom && WidthOf(rect) > 2 * step; y += step)
        GdiFillSolidRectR2(dc, {rect.left + step, y, rect.right - step, y + 1}, kGrey);
    if (number == 0)
        return;

    const CStrBufW text = FormatText(L"%d", number);
    const SIZE extent = MeasureText(dc, font, text);
    const RECT badge = RectAt(rect.left + step, top, extent.cx * 3 / 2, extent.cy * 3 / 2);
    GdiFillSolidRectR2(dc, badge, kBlack);
    DrawTransparentText(dc, font, text, badge, kWhite, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void DrawNupLayout(HDC dc, const RECT& sheetRect, const PaperLayout& layout, HFONT font)
{
    DrawBox(dc, sheetRect, kSheetColour);
    const SIZE grid = GetNupGrid(layout.pagesPerSheet, layout.landscape);
    const SIZE paper = layout.PaperAsDrawn();
    const RECT block = FitRectIntoRect({paper.cx * grid.cx, paper.cy * grid.cy}, Shrunk(sheetRect, kNupSheetMargin));
    // Edges come from the whole block, so neighbours share them and no remainder is lost: 100
    // pixels in 3 columns give 0, 33, 66 and 100.
    const auto edgeX = [&](int column) { return block.left + WidthOf(block) * column / grid.cx; };
    const auto edgeY = [&](int row) { return block.top + HeightOf(block) * row / grid.cy; };
    for (int row = 0; row < grid.cy; ++row)
    {
        for (int column = 0; column < grid.cx; ++column)
        {
            DrawMiniPage(dc, {edgeX(column), edgeY(row), edgeX(column + 1), edgeY(row + 1)},
                         NupPageNumber(grid, layout.order, row, column), layout.borders && layout.pagesPerSheet > 1,
                         font);
        }
    }
}

// Works as if the pages lay side by side, and transposes everything when they lie above each other.
void DrawBookletLayout(HDC dc, const RECT& sheetRect, const PaperLayout& layout)
{
    const bool stacked = !layout.IsSheetRotated();
    const auto transposed = [stacked](const RECT& r) { return stacked ? RECT{r.top, r.left, r.bottom, r.right} : r; };

    DrawBox(dc, sheetRect, kWhite);
    const RECT inner = transposed(Shrunk(sheetRect, 1));
    const LONG fold = (inner.left + inner.right) / 2;
    const LONG scaledGutter = MulDiv(layout.gutter, WidthOf(sheetRect), layout.SheetAsDrawn().cx);
    // Limited to one half of the sheet, and a negative gutter counts as none.
    const LONG gutter = std::max(std::min(scaledGutter, fold - inner.left), 0L);

    const RECT firstBox = {inner.left, inner.top, fold - gutter, inner.bottom};
    if (!IsRectEmpty(&firstBox))
    {
        // Fits in real coordinates, where the paper has its true shape, and turns the result back.
        // With inner from 1 to 201, the fold at 101 and a gutter of 5, the first box spans 1 to
        // 96, and moving by 105 takes that span to 106 to 201.
        const RECT first = transposed(FitRectIntoRect(layout.PaperAsDrawn(), transposed(firstBox)));
        for (const RECT& page : {first, Moved(first, fold - inner.left + gutter, 0)})
            DrawMiniPage(dc, transposed(page), 0, false, nullptr);
    }
    GdiFillSolidRectR2(dc, transposed({fold - gutter, inner.top, fold + gutter, inner.bottom}), kGrey);
    // Drawn after the gutter, which would cover it.
    GdiFillSolidRectR2(dc, transposed({fold, inner.top, fold + 1, inner.bottom}), kBlack);
}

} // namespace

void PaintPaperLayout(HDC dc, const RECT& client, const PaperLayout& layout, HFONT font, const CUiLanguage* language)
{
    // Width 0 stays one pixel wide under the transform. Declared before the saved state, so the
    // device context lets go of the pen before it is deleted.
    const UniquePen hairline(CreatePen(PS_SOLID, 0, kBlack));
    const ScopedDcState state(dc);
    SelectObject(dc, hairline.Get());
    SelectObject(dc, GetStockObject(DC_BRUSH));
    GdiFillSolidRectR2(dc, client, kBackgroundColour);

    const RECT sheetRect = GetSheetRect(layout, client);
    if (layout.type == LayoutType::Normal)
        DrawNormalLayout(dc, sheetRect, layout);
    else if (layout.type == LayoutType::Nup)
        DrawNupLayout(dc, sheetRect, layout, font);
    else
        DrawBookletLayout(dc, sheetRect, layout);

    const RECT textRect = {client.left + kSizeTextInset.x, client.top, client.right, client.bottom - kSizeTextInset.y};
    DrawTransparentText(dc, font, FormatSheetSize(layout, language), textRect, kBlack,
                        DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
    // Comes last, so that a page reaching past the sheet does not cover the frame.
    GdiDraw3dRectR(dc, client, kBlack, kBlack);
}

CStrBufW FormatSheetSize(const PaperLayout& layout, const CUiLanguage* language)
{
    const SIZE sheet = layout.SheetAsDrawn();
    const FixedPointScale scale = GetMeasureUnitFactors(layout.unit);
    // The formatted numbers are temporaries that live until the whole expression ends, so their
    // text pointers hold during the call.
    return FormatText(L"%s x %s %s", FormatFixedPoint(sheet.cx, scale).Text(), FormatFixedPoint(sheet.cy, scale).Text(),
                      Translate(language, kUnitNames[ToUnderlying(layout.unit)]));
}
