/*
 * Shows the watermark on a small page inside a frame. Build composes the overlay once for the
 * present size of the control, and PaintInside draws the borders, the dotted pattern and then that
 * stored overlay. Both derive the page from PlaceWatermarkPaper, so their geometry has to stay in
 * step.
 */
#include "settings_ui/previews/watermark_preview.h"

#include "imaging/gdi/page_drawing.h"
#include "resources/watermarks/ids.h"
#include "ui/drawing/shapes.h"

namespace
{

// The page has a thick outer border and, this far inside it, a thin one.
constexpr int kInnerBorder = 3;
constexpr RECT kPatternMargins = {3, 1, 2, 1};
constexpr int kPatternOrigin = 3;

} // namespace

// The brush is made from the bitmap, so m_pattern must stay declared before m_patternBrush.
CWatermarkPreview::CWatermarkPreview()
    : m_pattern(LoadBitmapW(ThisModule(), MAKEINTRESOURCEW(IDB_WATERMARK_PAPER))),
      m_patternBrush(CreatePatternBrush(m_pattern.Get()))
{
}

void CWatermarkPreview::Build(const WatermarkRecord& record)
{
    const RECT page = Shrunk(PlaceWatermarkPaper(InsideFrame()), kInnerBorder);
    const SIZE size = {WidthOf(page), HeightOf(page)};
    const bool isText = record.type == WatermarkType::Text;
    // A later picture record shows nothing until LoadImageFile is called again.
    if (isText)
        m_thumbnail = {};
    m_overlay.reset();
    // A control too small for the inner page gets no overlay, but is still repainted.
    if (!IsRectEmpty(&page))
    {
        const WatermarkRecord limited = WithinLimits(record);
        m_overlay = isText ? ComposeTextOverlay(limited, size) : ComposePictureOverlay(limited, m_thumbnail, size);
    }
    Invalidate();
}

void CWatermarkPreview::PaintInside(HDC dc, const RECT& area, bool themed) const
{
    if (!themed)
        GdiFillSolidRectR(dc, area, GetSysColor(COLOR_WINDOW));

    const RECT paper = PlaceWatermarkPaper(area);
    const RECT page = Shrunk(paper, kInnerBorder);
    // The first two frames touch and together form the thick border.
    for (const RECT& border : {paper, Shrunk(paper, 1), page})
        FrameRect(dc, &border, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    const RECT dotted = {page.left + kPatternMargins.left, page.top + kPatternMargins.top,
                         page.right - kPatternMargins.right, page.bottom - kPatternMargins.bottom};
    // Ties the pattern to the page, so it does not shift when the page lies elsewhere.
    SetBrushOrgEx(dc, page.left + kPatternOrigin, page.top + kPatternOrigin, nullptr);
    FillRect(dc, &dotted, m_patternBrush.Get());

    // One pixel further in, so that the overlay leaves the thin border visible.
    const RECT shown = Shrunk(page, 1);
    if (m_overlay)
        static_cast<void>(
            Page_DrawRectToDC(m_overlay.get(), dc, shown.left, shown.top, WidthOf(shown), HeightOf(shown), 0, 0));
}
