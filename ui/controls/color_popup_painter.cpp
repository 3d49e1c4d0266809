/*
 * Draws the popup's boxes and edge from a layout that the constructor builds by measuring both
 * texts in the message font. Paint goes through the boxes and finishes with the edge, while
 * DrawBox can also redraw a single box on its own, because it fills the background first. System
 * colours are read at each drawing; the font, the palette and the flat look are settled at
 * construction.
 */
#include "ui/controls/color_popup_painter.h"

#include "foundation/system/system_info.h"
#include "ui/drawing/shapes.h"
#include "ui/drawing/system_font.h"
#include "ui/window/geometry.h"

namespace
{

// `outer` is the gap from the box's rectangle to its highlight frame, `inner` the gap from that
// frame to the content.
struct BoxMargins
{
    int outer;
    int inner;
};

constexpr BoxMargins kTextBoxMargins = {2, 3};
constexpr BoxMargins kPaletteBoxMargins = {0, 2};
constexpr int kSeparatorInset = 2;

UniquePalette CreatePickerPalette()
{
    constexpr WORD kPaletteVersion = 0x300;
    // Has the head of a LOGPALETTE, which declares room for one entry, followed by room for the
    // whole palette. The order and the types of the members must match for the cast below.
    struct
    {
        WORD version = kPaletteVersion;
        WORD count = 0;
        PALETTEENTRY entries[kPickerColors];
    } palette;
    // The count serves as the write index and ends as the number of entries. PickerPalette must
    // not hold more than kPickerColors.
    for (const auto& [colour, name] : PickerPalette())
        palette.entries[palette.count++] = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    return UniquePalette(CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette)));
}

COLORREF HotBackground()
{
    // COLOR_MENUHILIGHT is known to the system from version 5.1 on.
    return GetSysColor(GetOsVersion().IsAtLeast(5, 1) ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT);
}

// The menu's colour with a tinge of the highlight.
COLORREF InitialBackground()
{
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const COLORREF frame = GetSysColor(COLOR_HIGHLIGHT);
    // The weights add up to 255, so a channel cannot overflow: 255 mixed with 255 gives 65025 /
    // 256 = 254.
    const auto mix = [](int base, int tinge) { return (base * 207 + tinge * 48) / 256; };
    return RGB(mix(GetRValue(menu), GetRValue(frame)), mix(GetGValue(menu), GetGValue(frame)),
               mix(GetBValue(menu), GetBValue(frame)));
}

} // namespace

ColorPopupPainter::ColorPopupPainter(const wchar_t* automaticText, const wchar_t* moreColorsText,
                                     COLORREF initialColour)
    : m_automaticText(automaticText), m_moreColoursText(moreColorsText), m_font(CreateMessageFont()),
      m_palette(CreatePickerPalette())
{
    const ClientDc screen;
    const SIZE automatic = MeasureText(screen.Get(), m_font.Get(), m_automaticText);
    const SIZE more = MeasureText(screen.Get(), m_font.Get(), m_moreColoursText);
    // Both text boxes share one size, made of the larger width and the larger height.
    m_layout = ColorPopupLayout(!m_automaticText.IsEmpty(), !m_moreColoursText.IsEmpty(),
                                {std::max(automatic.cx, more.cx), std::max(automatic.cy, more.cy)},
                                GetSystemMetrics(SM_CXEDGE));
    // BoxOfColor asks which text boxes exist, so the layout must have been assigned before.
    m_initialBox = m_layout.BoxOfColor(initialColour);
}

void ColorPopupPainter::Paint(HDC dc, ColorBox hot) const
{
    const auto draw = [&](ColorBox box) { DrawBox(dc, box, box == hot); };
    draw(ColorBox::Automatic);
    for (int index = 0; index < kPickerColors; ++index)
        draw(static_cast<ColorBox>(index));
    draw(ColorBox::MoreColors);

    // Either call draws just the border and leaves the boxes inside as they are.
    RECT frame = RectAt(0, 0, m_layout.Size().cx, m_layout.Size().cy);
    if (m_flat)
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_GRAYTEXT));
    else
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
}

void ColorPopupPainter::DrawBox(HDC dc, ColorBox box, bool hot) const
{
    // Callers may pass None or a box that was left out, as Paint and the popup's SetHot do.
    if (!m_layout.Has(box))
        return;
    const RECT interior = DrawBoxBackground(dc, box, hot);
    if (IsPaletteBox(box))
    {
        DrawSwatch(dc, Shrunk(interior, 1), PickerPalette()[static_cast<int>(box)].colour);
        return;
    }
    DrawTransparentText(dc, m_font.Get(), box == ColorBox::Automatic ? m_automaticText : m_moreColoursText, interior,
                        GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT),
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    DrawSeparator(dc, box);
}

// Answers the room for the box's content.
RECT ColorPopupPainter::DrawBoxBackground(HDC dc, ColorBox box, bool hot) const
{
    const BoxMargins margins = IsPaletteBox(box) ? kPaletteBoxMargins : kTextBoxMargins;
    // Wipes an earlier highlight, so a box that is no longer hot needs no erasing of the window.
    GdiFillSolidRectR(dc, m_layout.BoxRect(box), GetSysColor(COLOR_MENU));
    const RECT frame = Shrunk(m_layout.BoxRect(box), margins.outer);
    // A hot box takes the hot colours even when it is also the initial one.
    if (!hot && box != m_initialBox)
        return Shrunk(frame, margins.inner);
    DrawOutlinedRect(dc, frame, GetSysColor(COLOR_HIGHLIGHT), hot ? HotBackground() : InitialBackground());
    // A marked box gives its content one pixel more on each side: of an 18 pixel palette box 16
    // remain, against 14 when unmarked.
    return Shrunk(frame, margins.inner - 1);
}

void ColorPopupPainter::DrawSwatch(HDC dc, const RECT& rect, COLORREF colour) const
{
    const ScopedDcState state(dc);
    // Needed on displays with a colour table. Elsewhere PALETTERGB acts like a plain RGB value.
    if (m_palette && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE))
    {
        SelectPalette(dc, m_palette.Get(), FALSE);
        RealizePalette(dc);
    }
    DrawOutlinedRect(dc, rect, GetSysColor(COLOR_BTNSHADOW),
                     PALETTERGB(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

void ColorPopupPainter::DrawSeparator(HDC dc, ColorBox box) const
{
    const bool below = box == ColorBox::Automatic;
    // Two pixels in at the sides, and one pixel out at top and bottom. For a box from y 2 to 27
    // the flat line falls on row 27, just under the box, where the background fill of this box
    // does not reach it.
    RECT rect = Shrunk(m_layout.BoxRect(box), kSeparatorInset, -1);
    if (m_flat)
        GdiFillSolidRect(dc, rect.left, below ? rect.bottom - 1 : rect.top, WidthOf(rect) - 1, 1,
                         GetSysColor(COLOR_GRAYTEXT));
    else
        DrawEdge(dc, &rect, EDGE_ETCHED, below ? BF_BOTTOM : BF_TOP);
}
