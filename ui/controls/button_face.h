// The face of a push button, themed or classic, for the controls that draw their own.
#pragma once

#include "ui/drawing/theme.h"

struct ButtonState
{
    bool disabled = false;
    bool pressed = false;
    bool hot = false;
    bool isDefault = false;
};

// A theme knows one state at a time: the first of the above that holds, or PBS_NORMAL.
int PushButtonThemeState(ButtonState state);

// Both answer the room that is left for the content.
RECT DrawThemedButtonFace(const CTheme& theme, HDC dc, const RECT& rect, ButtonState state);
RECT DrawClassicButtonFace(HDC dc, const RECT& rect, ButtonState state);

// Less the width of a 3-D edge on every side.
RECT InsideEdge(const RECT& rect);

void DrawContentFocus(HDC dc, RECT content);
COLORREF ArrowColor(bool disabled);

// The etched line that sets an arrow apart, at the right edge of `content`.
void DrawArrowSeparator(HDC dc, RECT content, bool flat);

// The room between that line and what is left of it.
int ArrowSeparatorGap();
