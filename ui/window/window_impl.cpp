#include "ui/window/window_impl.h"

#include "ui/window/pending_creation.h"

namespace
{

// Kept with the window, since our procedure has to stay in its chain when somebody else subclassed it after us.
constexpr wchar_t kPreviousProcProperty[] = L"QL_PreviousProc";

WNDPROC PreviousProc(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetPropW(window, kPreviousProcProperty));
}

WNDPROC CurrentProc(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
}

void SetProc(HWND window, WNDPROC procedure)
{
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

LRESULT CallProc(WNDPROC procedure, const Message& message)
{
    return CallWindowProcW(procedure ? procedure : DefWindowProcW, message.window, message.id, message.wParam,
                           message.lParam);
}

} // namespace

bool CWindowImpl::RegisterWindowClass(const WindowClass& windowClass)
{
    return RegisterLibraryClass(windowClass, FirstMessageProc) != 0;
}

bool CWindowImpl::Create(const WindowClass& windowClass, const WindowParams& params)
{
    const ATOM atom = RegisterLibraryClass(windowClass, FirstMessageProc);
    if (!atom || Handle())
        return false;
    const PendingCreation pending(*this, atom);
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.style & WS_CHILD ? params.id : 0));
    return CreateWindowExW(params.exStyle, windowClass.name, params.text, params.style, params.rect.left,
                           params.rect.top, WidthOf(params.rect), HeightOf(params.rect), params.parent, id,
                           ThisModule(), nullptr) != nullptr;
}

bool CWindowImpl::SubclassWindow(HWND window)
{
    if (!Bind(window))
        return false;
    if (PreviousProc(window))
        return true;
    if (!SetPropW(window, kPreviousProcProperty, reinterpret_cast<HANDLE>(CurrentProc(window))))
    {
        Unbind();
        return false;
    }
    SetProc(window, WindowProc);
    return true;
}

void CWindowImpl::UnsubclassWindow()
{
    if (Handle() && CurrentProc(Handle()) == WindowProc)
        Unhook(Handle());
    Unbind();
}

void CWindowImpl::Unhook(HWND window)
{
    const auto previous = reinterpret_cast<WNDPROC>(RemovePropW(window, kPreviousProcProperty));
    if (previous && CurrentProc(window) == WindowProc)
        SetProc(window, previous);
}

LRESULT CWindowImpl::CallDefault(const Message& message)
{
    return CallProc(PreviousProc(message.window), message);
}

// Makes the window a plain one of its class, which the object that is creating it, if any, then subclasses.
LRESULT CALLBACK CWindowImpl::FirstMessageProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    const ATOM atom = GetClassWord(window, GCW_ATOM);
    SetProc(window, DefaultProcedureOf(atom));
    if (auto* const object = static_cast<CWindowImpl*>(PendingCreation::Claim(atom)))
        object->SubclassWindow(window);
    return CallProc(CurrentProc(window), {window, id, wParam, lParam});
}

LRESULT CALLBACK CWindowImpl::WindowProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    const Message message = {window, id, wParam, lParam};
    const WNDPROC previous = PreviousProc(window);
    Delivery delivery(message);
    const MessageResult result = delivery.Process();
    if (id == WM_NCDESTROY)
        Unhook(window);
    else if (result || !IsWindow(window))
        return result.value_or(0);
    return CallProc(previous, message);
}
