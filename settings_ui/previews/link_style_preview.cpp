/*
 * Shows a sample link centred in its control, with the chosen border around or under it.
 * UpdateLinkRect and Paint both get the text's place from TextRect, so the link area matches what
 * is drawn. Painting reads the stored type, style, width and colour afresh and makes a new pen
 * each time.
 */
#include "settings_ui/previews/link_style_preview.h"

#include "ui/drawing/shapes.h"

namespace
{

// A point is drawn as a pixel.
constexpr int kTenthsPerPixel = 10;

// In pen widths.
constexpr DWORD kDashLength = 3;

// Pixels between the text and the border, besides half the pen.
constexpr int kGapBeside = 2;
constexpr int kGapBelow = 1;

} // namespace

bool CLinkStylePreview::Attach(CWindow window)
{
    // The copy is made before subclassing, so that the font exists for whatever measures the label
    // afterwards.
    if (LOGFONTW font; GetObjectW(window.Parent().Font(), sizeof font, &font))
        m_previewFont.Reset(CreateFontIndirectW(&font));
    return SubclassWindow(window);
}

bool CLinkStylePreview::UpdateLinkRect()
{
    SetLinkRect(TextRect(ClientDc(Handle()).Get()));
    return true;
}

void CLinkStylePreview::Paint(HDC dc)
{
    RECT text = TextRect(dc);
    DrawBorder(dc, text);
    const ScopedSelect font(dc, m_previewFont.Get());
    DrawTextW(dc, Label().Text(), Label().Length(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

RECT CLinkStylePreview::TextRect(HDC dc) const
{
    return CentredIn(ClientRect(), MeasureText(dc, m_previewFont.Get(), Label()));
}

UniquePen CLinkStylePreview::CreateBorderPen() const
{
    constexpr DWORD kShape = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER;
    const auto width = static_cast<DWORD>(std::max(m_width / kTenthsPerPixel, 1));
    const LOGBRUSH brush = {.lbStyle = BS_SOLID, .lbColor = m_colour};
    if (m_style != LinkBorderStyle::Dashed && m_style != LinkBorderStyle::Dotted)
        return UniquePen(ExtCreatePen(kShape | PS_SOLID, width, &brush, 0, nullptr));
    // Dash and gap in pixels: a width of 20 tenths gives a 2 pixel pen, with 6 and 2 for dashes, 2
    // and 2 for dots.
    const DWORD pattern[] = {m_style == LinkBorderStyle::Dashed ? kDashLength * width : width, width};
    return UniquePen(ExtCreatePen(kShape | PS_USERSTYLE, width, &brush, std::size(pattern), pattern));
}

void CLinkStylePreview::DrawBorder(HDC dc, const RECT& text) const
{
    const int halfPen = m_width / (2 * kTenthsPerPixel);
    // Negative amounts enlarge. A width of 30 gives half a pen of 1, so the border lies 3 pixels
    // beside the text and 2 above and below it.
    const RECT border = Shrunk(text, -(halfPen + kGapBeside), -(halfPen + kGapBelow));
    const UniquePen pen = CreateBorderPen();
    const ScopedSelect selectedPen(dc, pen.Get());
    if (m_type == LinkBorderType::Underline)
    {
        MoveToEx(dc, text.left, border.bottom, nullptr);
        LineTo(dc, text.right, border.bottom);
    }
    else if (m_type == LinkBorderType::Rectangle)
    {
        const ScopedSelect hollow(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, border.left, border.top, border.right, border.bottom);
    }
}
