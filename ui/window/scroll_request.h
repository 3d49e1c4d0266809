// The position that a scroll bar's request asks for. WM_HSCROLL and WM_VSCROLL give their codes the same numbers, so
// one mapping serves both directions.
#pragma once

#include "foundation/windows/win32.h"

#include <optional>

struct ScrollSteps
{
    int line;
    int page;
    int end; // where SB_BOTTOM goes
};

// `position` is where the bar stands and `trackPosition` where its thumb is being dragged. None when the request moves
// nothing: a thumb that has not left its place, or a code such as SB_ENDSCROLL. The result is not clamped.
std::optional<int> RequestedScrollPosition(int code, int position, int trackPosition, const ScrollSteps& steps);
