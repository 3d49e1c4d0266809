// Tells the procedure of a window that is being created which object waits for it. The first messages carry no
// parameter that could: a dialog, for one, is asked to measure list items before WM_INITDIALOG.
#pragma once

#include "foundation/windows/win32.h"

class CWindowBase;

class [[nodiscard]] PendingCreation
{
public:
    static constexpr ATOM kDialog = 0;

    PendingCreation(CWindowBase& object, ATOM windowClass);
    PendingCreation(const PendingCreation&) = delete;
    PendingCreation& operator=(const PendingCreation&) = delete;
    ~PendingCreation();

    // The object for which this thread is creating a window of the class; each is handed out once.
    static CWindowBase* Claim(ATOM windowClass);

private:
    CWindowBase* m_object;
    ATOM m_windowClass;
    DWORD m_thread = GetCurrentThreadId();
    PendingCreation* m_earlier = nullptr;
};
