/*
 * Lends the common colour dialog an array of sixteen custom colours, filled from numbered registry
 * values beforehand and written back afterwards. Without an open key every slot starts white and
 * nothing is stored.
 */
#include "ui/controls/color_dialog.h"

#include "foundation/windows/handles.h"

#include <commdlg.h>

namespace
{

constexpr int kCustomColors = 16;
constexpr COLORREF kUnusedCustomColor = RGB(255, 255, 255);

CStrBufW ValueName(int index)
{
    return FormatText(L"CUSTOM_COLOR_%d", index);
}

COLORREF ReadCustomColor(HKEY key, int index)
{
    COLORREF colour = 0;
    DWORD size = sizeof colour;
    const LSTATUS status =
        RegQueryValueExW(key, ValueName(index).Text(), nullptr, nullptr, reinterpret_cast<BYTE*>(&colour), &size);
    // The value's type is not asked for, only its size: a missing value, or one that is not four
    // bytes long, yields the unused colour.
    return status == ERROR_SUCCESS && size == sizeof colour ? colour : kUnusedCustomColor;
}

void WriteCustomColor(HKEY key, int index, COLORREF colour)
{
    // An empty name would address the key's default value, so nothing is written when the name
    // could not be built.
    if (const CStrBufW name = ValueName(index); !name.IsEmpty())
        RegSetValueExW(key, name.Text(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&colour), sizeof colour);
}

} // namespace

std::optional<COLORREF> RunColorDialog(HWND owner, COLORREF initial, const CStrBufW& customColorsKey)
{
    UniqueRegKey key;
    // Opening an empty subkey name yields HKEY_CURRENT_USER itself, and the colours would land
    // directly in it.
    if (!customColorsKey.IsEmpty())
        RegOpenKeyW(HKEY_CURRENT_USER, customColorsKey.Text(), key.Put());
    COLORREF custom[kCustomColors];
    for (int index = 0; index < kCustomColors; ++index)
        custom[index] = key ? ReadCustomColor(key.Get(), index) : kUnusedCustomColor;

    // The automatic colour's mark is no part of a colour, and the dialog would hand it back.
    CHOOSECOLORW request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    // Only the three channels are taken over: kAutomaticColor, 0xFF000000, becomes 0, and the
    // dialog starts on black.
    request.rgbResult = RGB(GetRValue(initial), GetGValue(initial), GetBValue(initial));
    request.lpCustColors = custom;
    request.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    const bool chosen = ChooseColorW(&request);

    for (int index = 0; key && index < kCustomColors; ++index)
        WriteCustomColor(key.Get(), index, custom[index]);
    return chosen ? std::optional(request.rgbResult) : std::nullopt;
}
