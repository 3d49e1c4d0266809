/*
 * Computes the box rectangles once, in the constructor, and answers hit tests, colour lookups and
 * arrow steps from them. A box that is left out keeps an empty rectangle, which Has reads as
 * absent, so FirstPresent can go through a list of candidates without knowing which text boxes
 * exist. PlaceColorPopup stands apart and fits the finished size onto a monitor.
 */
#include "ui/controls/color_popup_layout.h"

#include "ui/window/geometry.h"

#include <algorithm>

namespace
{

constexpr int kBoxSize = 18;
constexpr int kSmallestBoxInterior = 7;
constexpr int kTextPadding = 2;
constexpr ColorBox kFirstBox{0};
constexpr ColorBox kLastBox{kPickerColors - 1};

ColorBox Offset(ColorBox box, int step)
{
    return static_cast<ColorBox>(static_cast<int>(box) + step);
}

} // namespace

// With a margin of 2 the box size is max(18, 11) = 18; a margin of 6 gives 19. A text 13 high then
// makes, at margin 2, a text box of 13 + 2 + 10 = 25, so the automatic box spans y 2 to 27 and the
// palette starts at 29.
ColorPopupLayout::ColorPopupLayout(bool hasAutomatic, bool hasMoreColors, SIZE textSize, int margin)
    : m_boxSize(std::max(kBoxSize, 2 * margin + kSmallestBoxInterior)), m_paletteOrigin{margin, margin}
{
    m_size = {kPickerColumns * m_boxSize + 2 * margin, kPickerRows * m_boxSize + 2 * margin};
    if (hasAutomatic || hasMoreColors)
        m_size.cx = std::max(m_size.cx, textSize.cx + 2 * margin);

    const int textBoxWidth = m_size.cx - 2 * margin;
    const int textBoxHeight = textSize.cy + kTextPadding + 5 * margin;
    if (hasAutomatic)
    {
        m_automatic = RectAt(margin, margin, textBoxWidth, textBoxHeight);
        m_paletteOrigin.y += textBoxHeight + margin;
        m_size.cy += textBoxHeight + 2 * margin;
    }
    if (hasMoreColors)
    {
        // m_size.cy is still the height of all that lies above, so it serves as the top of this
        // box and must be read before it grows.
        m_moreColors = RectAt(margin, m_size.cy, textBoxWidth, textBoxHeight);
        m_size.cy += textBoxHeight + margin;
    }
}

bool ColorPopupLayout::Has(ColorBox box) const
{
    return HeightOf(BoxRect(box)) > 0;
}

RECT ColorPopupLayout::BoxRect(ColorBox box) const
{
    if (box == ColorBox::Automatic)
        return m_automatic;
    if (box == ColorBox::MoreColors)
        return m_moreColors;
    if (!IsPaletteBox(box))
        return {};
    const int index = static_cast<int>(box);
    // Indices run along the rows: index kPickerColumns is the first box of the second row.
    return RectAt(m_paletteOrigin.x + index % kPickerColumns * m_boxSize,
                  m_paletteOrigin.y + index / kPickerColumns * m_boxSize, m_boxSize, m_boxSize);
}

ColorBox ColorPopupLayout::BoxAt(POINT point) const
{
    // The values from Automatic to kLastBox are consecutive. The loop passes None on its way,
    // whose rectangle is empty.
    for (ColorBox box = ColorBox::Automatic; box <= kLastBox; box = Offset(box, 1))
    {
        if (Contains(BoxRect(box), point))
            return box;
    }
    return ColorBox::None;
}

ColorBox ColorPopupLayout::BoxOfColor(COLORREF colour) const
{
    if (colour == kAutomaticColor && Has(ColorBox::Automatic))
        return ColorBox::Automatic;
    if (const std::optional<int> index = FindPaletteIndex(colour))
        return static_cast<ColorBox>(*index);
    // None when the popup has no box for more colours, so that no box is marked.
    return FirstPresent({ColorBox::MoreColors});
}

ColorBox ColorPopupLayout::Walk(ColorBox from, UINT key) const
{
    switch (key)
    {
    case VK_RIGHT:
        return Forward(from, 1);
    case VK_DOWN:
        return Forward(from, kPickerColumns);
    case VK_LEFT:
        return Backward(from, 1);
    case VK_UP:
        return Backward(from, kPickerColumns);
    default:
        return from;
    }
}

ColorBox ColorPopupLayout::Forward(ColorBox from, int step) const
{
    if (from == ColorBox::MoreColors)
        return FirstPresent({ColorBox::Automatic, kFirstBox});
    if (!IsPaletteBox(from))
        return kFirstBox;
    // Down from the last row gives an index of kPickerColors or more. That has no rectangle, so
    // the walk goes on to the text boxes or wraps to the first box.
    return FirstPresent({Offset(from, step), ColorBox::MoreColors, ColorBox::Automatic, kFirstBox});
}

ColorBox ColorPopupLayout::Backward(ColorBox from, int step) const
{
    if (from == ColorBox::Automatic)
        return FirstPresent({ColorBox::MoreColors, kLastBox});
    if (from == ColorBox::MoreColors)
        return kLastBox;
    // The range must be tested here, not left to FirstPresent: Up from index kPickerColumns - 2
    // gives -2, which is the value of MoreColors and would pass for a present box.
    if (IsPaletteBox(Offset(from, -step)))
        return Offset(from, -step);
    return FirstPresent({ColorBox::Automatic, ColorBox::MoreColors, kLastBox});
}

ColorBox ColorPopupLayout::FirstPresent(std::initializer_list<ColorBox> boxes) const
{
    const ColorBox* found = std::ranges::find_if(boxes, [this](ColorBox box) { return Has(box); });
    return found == boxes.end() ? ColorBox::None : *found;
}

RECT PlaceColorPopup(POINT corner, SIZE size, int ownerHeight, const RECT& monitor)
{
    // The left side is applied last, so a popup wider than the monitor starts at its left edge.
    const LONG x = std::max(std::min(corner.x, monitor.right - size.cx), monitor.left);
    // With a bottom of 1080, a corner at 1000, a height of 200 and an owner 20 high, y becomes
    // 780. The popup then ends at 980, the owner's top if the corner lay at its bottom.
    const LONG y = corner.y + size.cy > monitor.bottom ? corner.y - ownerHeight - size.cy : corner.y;
    return RectAt(x, y, size.cx, size.cy);
}
