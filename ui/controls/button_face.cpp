/*
 * Draws the pieces of a push button into a device context the caller provides. The face comes
 * first, themed or classic, and its function returns the rectangle in which the caller then places
 * focus, arrow separator and content. No state is kept between calls.
 */
#include "ui/controls/button_face.h"

#include "foundation/windows/gdi.h"
#include "ui/window/geometry.h"

int PushButtonThemeState(ButtonState state)
{
    if (state.disabled)
        return PBS_DISABLED;
    if (state.pressed)
        return PBS_PRESSED;
    if (state.hot)
        return PBS_HOT;
    return state.isDefault ? PBS_DEFAULTED : PBS_NORMAL;
}

RECT DrawThemedButtonFace(const CTheme& theme, HDC dc, const RECT& rect, ButtonState state)
{
    const int themeState = PushButtonThemeState(state);
    theme.DrawBackground(dc, BP_PUSHBUTTON, themeState, rect);
    RECT content = rect;
    theme.GetBackgroundContentRect(dc, BP_PUSHBUTTON, themeState, rect, content);
    // Makes up for the column that DrawContentFocus takes off again. A theme content ending at 97
    // is returned as 98, and the focus rectangle ends at 97.
    ++content.right;
    return content;
}

RECT DrawClassicButtonFace(HDC dc, const RECT& rect, ButtonState state)
{
    RECT content = rect;
    // DFCS_ADJUSTRECT makes the call shrink `content` to the room inside the frame.
    DrawFrameControl(dc, &content, DFC_BUTTON,
                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (state.pressed ? DFCS_PUSHED : 0) |
                         (state.disabled ? DFCS_INACTIVE : 0));
    // The content follows the pushed face one pixel right and down.
    return state.pressed ? Moved(content, 1, 1) : content;
}

RECT InsideEdge(const RECT& rect)
{
    return Shrunk(rect, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
}

// The dots take the text and background colours, and a solid fill changes the latter.
void DrawContentFocus(HDC dc, RECT content)
{
    const ScopedDcState state(dc);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    --content.right;
    DrawFocusRect(dc, &content);
}

COLORREF ArrowColor(bool disabled)
{
    return disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
}

void DrawArrowSeparator(HDC dc, RECT content, bool flat)
{
    DrawEdge(dc, &content, EDGE_ETCHED, BF_RIGHT | (flat ? BF_FLAT : 0));
}

int ArrowSeparatorGap()
{
    // With the usual edge of 2 pixels this gives 5.
    return 2 * GetSystemMetrics(SM_CXEDGE) + 1;
}
