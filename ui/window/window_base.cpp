#include "ui/window/window_base.h"

#include "foundation/result.h"

namespace
{

constexpr wchar_t kObjectProperty[] = L"QL_WindowObject";

CWindowBase* ObjectOf(HWND window)
{
    return static_cast<CWindowBase*>(GetPropW(window, kObjectProperty));
}

HWND NotifyingControl(const Message& message)
{
    switch (message.id)
    {
    case WM_COMMAND:
        return message.Control();
    case WM_NOTIFY:
        return message.As<NMHDR>().hwndFrom;
    case WM_DRAWITEM:
        return message.As<DRAWITEMSTRUCT>().CtlType == ODT_MENU ? nullptr : message.As<DRAWITEMSTRUCT>().hwndItem;
    case WM_MEASUREITEM:
    {
        const auto& item = message.As<MEASUREITEMSTRUCT>();
        return item.CtlType == ODT_MENU ? nullptr : GetDlgItem(message.window, static_cast<int>(item.CtlID));
    }
    default:
        return nullptr;
    }
}

} // namespace

CWindowBase::~CWindowBase()
{
    Unbind();
    for (Delivery* delivery = m_innermostDelivery; delivery; delivery = delivery->m_outer)
        delivery->m_target = nullptr;
}

bool CWindowBase::Bind(HWND window)
{
    if (Handle() || !IsWindow(window) || ObjectOf(window) || !SetPropW(window, kObjectProperty, this))
        return false;
    SetHandle(window);
    m_finalMessageDue = false;
    return true;
}

void CWindowBase::Unbind()
{
    if (Handle() && ObjectOf(Handle()) == this)
        RemovePropW(Handle(), kObjectProperty);
    SetHandle(nullptr);
}

MessageResult CWindowBase::ReflectNotifications(const Message& message)
{
    const HWND control = NotifyingControl(message);

    // A property sheet's notifications name windows that are no children, and a foreign process's have foreign objects.
    if (!control || !IsChild(message.window, control) ||
        GetWindowThreadProcessId(control, nullptr) != GetCurrentThreadId())
        return kNotHandled;
    const Message reflected = {control, OCM__BASE + message.id, message.wParam, message.lParam};
    return Delivery(reflected).Process();
}

CWindowBase::Delivery::Delivery(const Message& message) : m_message(message), m_target(ObjectOf(message.window))
{
    if (m_target)
        m_outer = std::exchange(m_target->m_innermostDelivery, this);
}

CWindowBase::Delivery::~Delivery()
{
    if (!m_target)
        return;
    if (m_message.id == WM_NCDESTROY)
    {
        m_target->Unbind();
        m_target->m_finalMessageDue = true;
    }
    m_target->m_innermostDelivery = m_outer;
    if (m_outer || !std::exchange(m_target->m_finalMessageDue, false))
        return;
    CatchAll(false, [this] {
        m_target->OnFinalMessage();
        return true;
    });
}

MessageResult CWindowBase::Delivery::Process()
{
    if (!m_target)
        return kNotHandled;
    return CatchAll(MessageResult(), [this] { return m_target->ProcessWindowMessage(m_message); });
}
