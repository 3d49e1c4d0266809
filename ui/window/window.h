// A window handle with the everyday operations on it. It owns nothing, and converts to and from HWND.
//
// Keep <windowsx.h> out of this library: its macros take names such as SubclassWindow.
#pragma once

#include "foundation/text/str_buf.h"
#include "ui/window/geometry.h"
#include "ui/window/message.h"

class CWindow
{
public:
    CWindow(HWND window = nullptr) : m_window(window) {}

    HWND Handle() const { return m_window; }
    operator HWND() const { return m_window; }
    bool Exists() const { return IsWindow(m_window); }

    // Either parameter may be a number, an enumerator, a handle or a pointer.
    template <typename W = WPARAM, typename L = LPARAM>
    LRESULT Send(UINT id, W wParam = {}, L lParam = {}) const
    {
        return SendMessageW(m_window, id, ToParam<WPARAM>(wParam), ToParam<LPARAM>(lParam));
    }

    // Without a window nothing is posted, where the system would post to the thread.
    template <typename W = WPARAM, typename L = LPARAM>
    bool Post(UINT id, W wParam = {}, L lParam = {}) const
    {
        return m_window && PostMessageW(m_window, id, ToParam<WPARAM>(wParam), ToParam<LPARAM>(lParam));
    }

    CWindow Parent() const { return GetParent(m_window); }
    CWindow Item(int id) const { return GetDlgItem(m_window, id); }
    int Id() const { return GetDlgCtrlID(m_window); }

    // Ignores case.
    bool IsOfClass(std::wstring_view className) const;
    CStrBufW ClassName() const;

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongW(m_window, GWL_STYLE)); }

    // True when the style changed.
    bool ModifyStyle(DWORD remove, DWORD add) const;

    // Has the frame follow a change of style or of the scroll bars.
    void UpdateFrame() const;

    CStrBufW Text() const;
    void SetText(const wchar_t* text) const { SetWindowTextW(m_window, text); }
    HFONT Font() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }

    RECT ClientRect() const;
    RECT ScreenRect() const;
    RECT RectInParent() const;
    POINT ToScreen(POINT client) const;
    POINT ToClient(POINT screen) const;
    POINT CursorPosition() const; // in client coordinates

    // These keep the order of the windows and activate nothing.
    void Move(const RECT& rect) const;
    void Resize(int width, int height, UINT extraFlags = 0) const;

    // A child is centred in its parent; any other window over `over`, its owner or the work area, and kept on screen.
    void CenterWindow(HWND over = nullptr) const;

    bool IsVisible() const { return IsWindowVisible(m_window); }
    void Show(bool show = true) const { ShowWindow(m_window, show ? SW_SHOW : SW_HIDE); }
    bool IsEnabled() const { return IsWindowEnabled(m_window); }
    void Enable(bool enable = true) const { EnableWindow(m_window, enable); }
    bool HasFocus() const { return m_window && GetFocus() == m_window; }
    void Focus() const { SetFocus(m_window); }
    bool HasCapture() const { return m_window && GetCapture() == m_window; }
    void ReleaseCaptureIfHeld() const;

    // Asks for one WM_MOUSELEAVE.
    void TrackMouseLeave() const;

    // Without a window these do nothing, where the system would repaint the whole screen.
    void Invalidate(bool erase = true) const;
    void RepaintNow() const;

    // For check boxes and radio buttons.
    bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    void SetChecked(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }

    void Destroy() const { DestroyWindow(m_window); }

protected:
    void SetHandle(HWND window) { m_window = window; }

private:
    template <typename Param, typename Value>
    static Param ToParam(Value value)
    {
        if constexpr (std::is_pointer_v<Value> || std::is_null_pointer_v<Value>)
            return reinterpret_cast<Param>(value);
        else if constexpr (std::is_same_v<Value, CWindow>)
            return reinterpret_cast<Param>(value.Handle());
        else
            return static_cast<Param>(value);
    }

    HWND m_window;
};

// Sends the notifications of a container's children on to its parent; kNotHandled for any other message.
MessageResult ForwardNotifications(const Message& message);
