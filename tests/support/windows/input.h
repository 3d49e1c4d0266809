// Drives windows as a user would. Input goes through the system's queue, so focus, capture and dialog keys behave as
// they really do. Every action returns once its messages have been handled.
#pragma once

#include "ui/window/window.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace test
{

// How long to wait for what must happen. Only a failing test uses it up, so it is ample for an overloaded machine.
inline constexpr DWORD kPatienceMs = 120000;

// Keys go through IsDialogMessage when their window belongs to a dialog. No timer fires, here or in the actions below:
// what they leave behind does not depend on the machine's speed.
void PumpMessages();

// Lets timers fire, and looks at the condition after each. False when it did not come true in time.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = kPatienceMs);

// Shows a top-level window and gives it the keyboard.
void BringToFront(CWindow window);

// Points are in the window's client coordinates.
POINT CentreOf(CWindow window);
void MoveMouse(CWindow window, POINT point);
void PressMouse();
void ReleaseMouse();
void Click(CWindow window, POINT point);
void Click(CWindow window);
void DoubleClick(CWindow window, POINT point);
void RightClick(CWindow window, POINT point);
void Drag(CWindow window, POINT from, POINT to);
void TurnWheel(int delta);

// These go to the window that has the focus. Modifiers are keys such as VK_SHIFT.
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});
void TypeText(std::wstring_view text);

// The visible top-level windows of this thread that have the class, and the topmost of them, if any.
std::vector<CWindow> OpenWindows(std::wstring_view className);
CWindow FindOpenWindow(std::wstring_view className);

} // namespace test
