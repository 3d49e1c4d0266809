// The two red arrows, above and below the header, that show where a dragged column will land.
#pragma once

#include "ui/window/window_impl.h"

class CDropArrows : public CWindowImpl
{
public:
    // Replaces the window that it had.
    bool Create(HWND grid, int headerHeight);

    // Shows the arrows around a point on the screen.
    void Position(POINT centre) const;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
};
