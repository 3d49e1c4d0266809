// A window message, and what a handler answers to one.
#pragma once

#include "foundation/windows/win32.h"

#include <commctrl.h>
#include <olectl.h>

#include <optional>

// A handler returns the message's result, or kNotHandled to let the next handler or the default processing have it.
// As that is a value and no member, a message sent from inside a handler cannot disturb it.
using MessageResult = std::optional<LRESULT>;
inline constexpr std::nullopt_t kNotHandled = std::nullopt;

struct Message
{
    HWND window = nullptr;
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    // The structure that lParam points to.
    template <typename T>
    T& As() const
    {
        return *reinterpret_cast<T*>(lParam);
    }

    POINT Point() const { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }
    HDC Dc() const { return reinterpret_cast<HDC>(wParam); }

    // The parts of a WM_COMMAND.
    int CommandId() const { return LOWORD(wParam); }
    UINT CommandCode() const { return HIWORD(wParam); }
    HWND Control() const { return reinterpret_cast<HWND>(lParam); }

    bool IsCommand(int commandId) const { return id == WM_COMMAND && CommandId() == commandId; }
    bool IsCommand(int commandId, UINT code) const { return IsCommand(commandId) && CommandCode() == code; }

    bool IsNotification(UINT code) const { return id == WM_NOTIFY && As<NMHDR>().code == code; }

    bool IsNotification(int controlId, UINT code) const
    {
        return IsNotification(code) && As<NMHDR>().idFrom == static_cast<UINT_PTR>(controlId);
    }
};
