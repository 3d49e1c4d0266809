// Draws the colour popup in the colours and the font of the system's menus.
#pragma once

#include "foundation/text/str_buf.h"
#include "foundation/windows/gdi.h"
#include "ui/controls/color_popup_layout.h"

class ColorPopupPainter
{
public:
    // The box of `initialColour` stays marked. A box whose text is null or empty is left out.
    ColorPopupPainter(const wchar_t* automaticText, const wchar_t* moreColorsText, COLORREF initialColour);

    const ColorPopupLayout& Layout() const { return m_layout; }

    void Paint(HDC dc, ColorBox hot) const;
    void DrawBox(HDC dc, ColorBox box, bool hot) const;

private:
    RECT DrawBoxBackground(HDC dc, ColorBox box, bool hot) const;
    void DrawSwatch(HDC dc, const RECT& rect, COLORREF colour) const;
    void DrawSeparator(HDC dc, ColorBox box) const;

    CStrBufW m_automaticText;
    CStrBufW m_moreColoursText;
    UniqueFont m_font;
    UniquePalette m_palette;
    ColorPopupLayout m_layout;
    ColorBox m_initialBox = ColorBox::None;
    bool m_flat = HasFlatMenus();
};
