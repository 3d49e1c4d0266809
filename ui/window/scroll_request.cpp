#include "ui/window/scroll_request.h"

std::optional<int> RequestedScrollPosition(int code, int position, int trackPosition, const ScrollSteps& steps)
{
    switch (code)
    {
    case SB_LINEUP:
        return position - steps.line;
    case SB_LINEDOWN:
        return position + steps.line;
    case SB_PAGEUP:
        return position - steps.page;
    case SB_PAGEDOWN:
        return position + steps.page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return trackPosition == position ? std::nullopt : std::optional(trackPosition);
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return steps.end;
    default:
        return std::nullopt;
    }
}
