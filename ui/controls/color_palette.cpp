/*
 * Holds the fixed table of colours the picker offers and finds a colour's place in it. The index
 * that FindPaletteIndex returns fits the span from PickerPalette, so a caller can go from a colour
 * to its name.
 */
#include "ui/controls/color_palette.h"

#include <algorithm>

namespace
{

// The order is the layout: with 8 columns, an index is row * 8 + column. Red has index 16 and so
// opens the third row. Moving an entry moves it in the grid.
constexpr NamedColor kPalette[] = {
    {RGB(0, 0, 0), L"Black"},
    {RGB(165, 42, 0), L"Brown"},
    {RGB(0, 64, 64), L"Dark Olive Green"},
    {RGB(0, 85, 0), L"Dark Green"},
    {RGB(0, 0, 94), L"Dark Teal"},
    {RGB(0, 0, 139), L"Dark blue"},
    {RGB(75, 0, 130), L"Indigo"},
    {RGB(40, 40, 40), L"Dark grey"},
    {RGB(139, 0, 0), L"Dark red"},
    {RGB(255, 104, 32), L"Orange"},
    {RGB(139, 139, 0), L"Dark yellow"},
    {RGB(0, 147, 0), L"Green"},
    {RGB(56, 142, 142), L"Teal"},
    {RGB(0, 0, 255), L"Blue"},
    {RGB(123, 123, 192), L"Blue-grey"},
    {RGB(102, 102, 102), L"Grey - 40"},
    {RGB(255, 0, 0), L"Red"},
    {RGB(255, 173, 91), L"Light orange"},
    {RGB(50, 205, 50), L"Lime"},
    {RGB(60, 179, 113), L"Sea green"},
    {RGB(127, 255, 212), L"Aqua"},
    {RGB(125, 158, 192), L"Light blue"},
    {RGB(128, 0, 128), L"Violet"},
    {RGB(128, 128, 128), L"Grey - 50"},
    {RGB(255, 192, 203), L"Pink"},
    {RGB(255, 215, 0), L"Gold"},
    {RGB(255, 255, 0), L"Yellow"},
    {RGB(0, 255, 0), L"Bright green"},
    {RGB(64, 224, 208), L"Turquoise"},
    {RGB(192, 255, 255), L"Skyblue"},
    {RGB(72, 0, 72), L"Plum"},
    {RGB(192, 192, 192), L"Light grey"},
    {RGB(255, 228, 225), L"Rose"},
    {RGB(210, 180, 140), L"Tan"},
    {RGB(255, 255, 224), L"Light yellow"},
    {RGB(152, 251, 152), L"Pale green "},
    {RGB(175, 238, 238), L"Pale turquoise"},
    {RGB(104, 131, 139), L"Pale blue"},
    {RGB(230, 230, 250), L"Lavender"},
    {RGB(255, 255, 255), L"White"},
};

} // namespace

std::span<const NamedColor, kPickerColors> PickerPalette()
{
    // The span's size is part of its type, so this compiles only while the table has exactly
    // kPickerColors entries.
    return kPalette;
}

std::optional<int> FindPaletteIndex(COLORREF colour)
{
    // Compares the whole value, top byte included. kAutomaticColor is therefore not taken for
    // Black, and a colour one step off a named one is not found.
    const NamedColor* found = std::ranges::find(kPalette, colour, &NamedColor::colour);
    if (found == std::end(kPalette))
        return std::nullopt;
    return static_cast<int>(found - kPalette);
}

// Windows 2000 refuses the question.
bool HasFlatMenus()
{
    BOOL flat = FALSE;
    // A failed call counts as no flat menus.
    return SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0) && flat;
}
