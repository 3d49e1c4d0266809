// The base of the library's windows and controls. The object either creates a window of a class of its own, or
// subclasses one that exists.
#pragma once

#include "ui/window/window_base.h"
#include "ui/window/window_class.h"

struct WindowParams
{
    HWND parent = nullptr; // the owner, for a popup
    RECT rect = {};
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD exStyle = 0;
    int id = 0;
    const wchar_t* text = nullptr;
};

class CWindowImpl : public CWindowBase
{
public:
    ~CWindowImpl() override { UnsubclassWindow(); }

    // Needed only before a dialog template names the class. Its windows do the default until an object subclasses them.
    static bool RegisterWindowClass(const WindowClass& windowClass);

    // The object gets every message from the first on. When WM_CREATE refuses, OnFinalMessage has run on return.
    bool Create(const WindowClass& windowClass, const WindowParams& params);

    // False when there is no such window, or when it or this object is bound already.
    bool SubclassWindow(HWND window);
    void UnsubclassWindow();

protected:
    // What would have happened to the message without this object, for a handler that acts after it.
    static LRESULT CallDefault(const Message& message);

private:
    static LRESULT CALLBACK FirstMessageProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WindowProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
    static void Unhook(HWND window);
};

// A second window whose messages go to another member function of its owner, such as a combo box's edit field.
template <typename Owner>
class CContainedWindow : public CWindowImpl
{
public:
    using Handler = MessageResult (Owner::*)(const Message&);

    CContainedWindow(Owner& owner, Handler handler) : m_owner(owner), m_handler(handler) {}

private:
    MessageResult ProcessWindowMessage(const Message& message) override { return (m_owner.*m_handler)(message); }

    Owner& m_owner;
    Handler m_handler;
};
