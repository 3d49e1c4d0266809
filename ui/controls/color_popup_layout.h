// Where the boxes of the colour popup lie, and how the arrow keys walk among them.
#pragma once

#include "ui/controls/color_palette.h"

// An index into the palette, or one of these.
enum class ColorBox : int
{
    Automatic = -3,
    MoreColors = -2,
    None = -1,
};

constexpr bool IsPaletteBox(ColorBox box)
{
    return static_cast<int>(box) >= 0 && static_cast<int>(box) < kPickerColors;
}

class ColorPopupLayout
{
public:
    ColorPopupLayout() = default;

    // `textSize` holds the larger of the two texts; `margin` is the width of the popup's edge.
    ColorPopupLayout(bool hasAutomatic, bool hasMoreColors, SIZE textSize, int margin);

    SIZE Size() const { return m_size; }
    bool Has(ColorBox box) const;
    RECT BoxRect(ColorBox box) const;
    ColorBox BoxAt(POINT point) const;
    ColorBox BoxOfColor(COLORREF colour) const;

    // `from` itself for a key that is no arrow.
    ColorBox Walk(ColorBox from, UINT key) const;

private:
    ColorBox Forward(ColorBox from, int step) const;
    ColorBox Backward(ColorBox from, int step) const;
    ColorBox FirstPresent(std::initializer_list<ColorBox> boxes) const;

    SIZE m_size = {};
    int m_boxSize = 0;
    POINT m_paletteOrigin = {};
    RECT m_automatic = {};
    RECT m_moreColors = {};
};

// The popup's place on the screen: at `corner`, moved inside the monitor's sides, and above its owner when there is no
// room below.
RECT PlaceColorPopup(POINT corner, SIZE size, int ownerHeight, const RECT& monitor);
