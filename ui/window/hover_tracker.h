// Knows whether the mouse is over a window.
#pragma once

#include "ui/window/window.h"

class HoverTracker
{
public:
    bool IsInside() const { return m_inside; }

    // Takes any message of the window. True when the mouse has just come or gone.
    bool Update(const Message& message)
    {
        if (message.id != (m_inside ? WM_MOUSELEAVE : WM_MOUSEMOVE))
            return false;
        m_inside = !m_inside;
        if (m_inside)
            CWindow(message.window).TrackMouseLeave();
        return true;
    }

private:
    bool m_inside = false;
};
