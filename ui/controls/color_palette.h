// What the colour picker's button and popup share: the colours on offer, and the messages that report a choice.
#pragma once

#include "foundation/windows/win32.h"

#include <optional>
#include <span>

inline constexpr COLORREF kAutomaticColor = 0xFF000000;

// wParam is a colour. lParam is the control id when the button tells its parent, and 0 when the popup tells its owner.
// kColorChanged also comes while the mouse only hovers in the popup: read the button's colour, not wParam.
inline constexpr UINT kColorChanged = WM_USER + 1001;
inline constexpr UINT kColorPopupOpened = WM_USER + 1002;
inline constexpr UINT kColorPopupClosed = WM_USER + 1003;
inline constexpr UINT kColorChosen = WM_USER + 1004;
inline constexpr UINT kColorCancelled = WM_USER + 1005;

struct NamedColor
{
    COLORREF colour;
    const wchar_t* name; // never translated
};

inline constexpr int kPickerColumns = 8;
inline constexpr int kPickerRows = 5;
inline constexpr int kPickerColors = kPickerColumns * kPickerRows;

// Row by row.
std::span<const NamedColor, kPickerColors> PickerPalette();

std::optional<int> FindPaletteIndex(COLORREF colour);

// Whether the system draws its menus without 3-D edges.
bool HasFlatMenus();
