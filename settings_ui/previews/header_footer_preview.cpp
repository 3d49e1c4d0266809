/*
 * Draws one end of a sheet and, inside it, the header or footer texts as they would look on paper.
 * Update stores the items with macros expanded and asks for a repaint. PaintInside then draws
 * background and sheet in pixels, and PaintSections switches to tenths of a point, so that font
 * sizes and page width shrink by the same factor.
 */
#include "settings_ui/previews/header_footer_preview.h"

#include "ui/drawing/shapes.h"

namespace
{

constexpr int kSheetMargin = 5;
constexpr int kTextMargin = 5;
constexpr int kShadowOffset = 2;
constexpr COLORREF kCutColour = RGB(128, 128, 128);
constexpr COLORREF kPaperColour = RGB(255, 255, 255);
constexpr UINT kAlignments[kSectionCount] = {DT_LEFT, DT_CENTER, DT_RIGHT};

void DrawLines(HDC dc, HGDIOBJ pen, std::initializer_list<POINT> points)
{
    const ScopedSelect selectedPen(dc, pen);
    Polyline(dc, points.begin(), static_cast<int>(points.size()));
}

// Three sides with a shadow, and a dotted line where the sheet goes on. Answers the paper between them.
RECT DrawSheet(HDC dc, const RECT& sheet, PageEdge edge)
{
    const auto [left, top, right, bottom] = sheet;
    const HGDIOBJ solid = GetStockObject(BLACK_PEN);
    const UniquePen dotted(CreatePen(PS_DOT, 1, kCutColour));
    SetBkColor(dc, kPaperColour);
    if (edge == PageEdge::Header)
    {
        // Polyline leaves out its last point, so the right side runs to bottom + 1 to cover the
        // pixel at bottom. The footer's ends at top - 1 for the same reason.
        DrawLines(dc, solid, {{left, bottom}, {left, top}, {right, top}, {right, bottom + 1}});
        DrawLines(dc, solid, {{right + 1, top + kShadowOffset}, {right + 1, bottom + 1}});
        DrawLines(dc, dotted.Get(), {{left + 1, bottom}, {right, bottom}});
    }
    else
    {
        DrawLines(dc, solid, {{left, top}, {left, bottom}, {right, bottom}, {right, top - 1}});
        DrawLines(dc, solid,
                  {{left + kShadowOffset, bottom + 1}, {right + 1, bottom + 1}, {right + 1, top + kShadowOffset}});
        DrawLines(dc, dotted.Get(), {{left + 1, top}, {right, top}});
    }
    // Right and bottom are exclusive when filled, so the lines at those coordinates survive the
    // white fill that follows.
    return {left + 1, top + 1, right, bottom};
}

void DrawSection(HDC dc, const HeaderFooterItem& item, RECT strip, UINT alignment, PageEdge edge)
{
    LOGFONTW description = item.DescribeFont(-(item.fontSize == 0 ? kDefaultSectionFontSize : item.ShownFontSize()));
    if (item.font.IsEmpty())
        StrCopyNW(description.lfFaceName, kDefaultSectionFont);
    const UniqueFont font(CreateFontIndirectW(&description));
    const ScopedSelect selectedFont(dc, font.Get());
    if (edge == PageEdge::Footer)
    {
        // DT_BOTTOM works for single lines only, so a footer of several lines is measured first
        // and its strip cut to that height, which puts the last line at the bottom.
        RECT measured = strip;
        DrawTextW(dc, item.value.Text(), item.value.Length(), &measured, DT_CALCRECT | DT_NOPREFIX);
        strip.top = strip.bottom - HeightOf(measured);
    }
    DrawTransparentText(dc, nullptr, item.value, strip, item.ShownColor(), alignment | DT_NOPREFIX);
}

} // namespace

void CHeaderFooterPreview::Update(const HeaderFooterSet& items, const MacroValues& macroContext, int pageWidth)
{
    m_items = WithMacrosExpanded(items, macroContext);
    m_pageWidth = pageWidth > 0 ? pageWidth : kDefaultPageWidth;
    Invalidate();
}

void CHeaderFooterPreview::PaintInside(HDC dc, const RECT& area, bool themed) const
{
    GdiFillSolidRectR(dc, area, GetSysColor(COLOR_BTNFACE));
    if (themed)
    {
        const ScopedDcState state(dc);
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        CTheme::DrawParentBackground(Handle(), dc, &area);
    }
    const RECT paper = DrawSheet(dc, Shrunk(area, kSheetMargin), m_edge);
    GdiFillSolidRectR(dc, paper, kPaperColour);
    PaintSections(dc, Shrunk(paper, kTextMargin));
}

void CHeaderFooterPreview::PaintSections(HDC dc, const RECT& textArea) const
{
    // The width is a divisor below.
    if (IsRectEmpty(&textArea))
        return;
    const int width = TenthsOfPoint(m_pageWidth);
    // A page 2100 wide gives 5953 units; over an area of 200 by 50 pixels the strip is 1488 units
    // high.
    const RECT strip = {0, 0, width, MulDiv(width, HeightOf(textArea), WidthOf(textArea))};
    // Clips before the mapping changes, because the area is in pixels.
    IntersectClipRect(dc, textArea.left, textArea.top, textArea.right, textArea.bottom);
    MapPaperTo(dc, {strip.right, strip.bottom}, textArea);
    for (int section = 0; section < kSectionCount; ++section)
    {
        if (!m_items[section].value.IsEmpty())
            DrawSection(dc, m_items[section], strip, kAlignments[section], m_edge);
    }
}
