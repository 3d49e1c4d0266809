// The state of the mouse, for code that has no mouse message at hand.
#pragma once

#include "foundation/windows/win32.h"

// Where the cursor was on the screen when the current message was posted.
inline POINT MessagePosition()
{
    const DWORD position = GetMessagePos();
    return {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
}

// Right now, whatever is still queued. The system reports the physical buttons here, which the user may have swapped.
inline bool IsPrimaryButtonDown()
{
    return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
}

constexpr bool IsMouseMessage(UINT id)
{
    return id >= WM_MOUSEMOVE && id <= WM_XBUTTONDBLCLK;
}
