// What windows, subclassed controls and dialogs have in common: an object that is bound to one window through a window
// property and gets its messages.
//
// A class overrides ProcessWindowMessage, and chains by ending in its base's:
//
//     MessageResult CMyPage::ProcessWindowMessage(const Message& message)
//     {
//         if (message.IsCommand(IDC_RESET))
//             return OnReset();
//         if (const MessageResult result = CSettingsPage::ProcessWindowMessage(message))
//             return result;
//         return ReflectNotifications(message);
//     }
#pragma once

#include "foundation/memory/owned.h"
#include "ui/window/window.h"

class CWindowBase : public CWindow, public CMemObject
{
public:
    CWindowBase(const CWindowBase&) = delete;
    CWindowBase& operator=(const CWindowBase&) = delete;

    // A window that outlives its object goes on without it.
    virtual ~CWindowBase();

    // Hands WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and WM_MEASUREITEM back to the object of the control that they concern,
    // as OCM_COMMAND and so on. kNotHandled when the control has no object or does not handle them.
    static MessageResult ReflectNotifications(const Message& message);

protected:
    CWindowBase() = default;

    // An exception that leaves it counts as kNotHandled.
    virtual MessageResult ProcessWindowMessage(const Message&) { return kNotHandled; }

    // Runs once the window is gone and the outermost message has returned, so the object may delete itself here.
    virtual void OnFinalMessage() {}

    // False when either already has a partner.
    bool Bind(HWND window);
    void Unbind();

    // One message on its way through a window's object, if it has one. The object may be deleted meanwhile.
    class Delivery
    {
    public:
        explicit Delivery(const Message& message);
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
        ~Delivery();

        MessageResult Process();

    private:
        friend class CWindowBase;

        const Message& m_message;
        CWindowBase* m_target;
        Delivery* m_outer = nullptr;
    };

private:
    Delivery* m_innermostDelivery = nullptr;
    bool m_finalMessageDue = false;
};
