/*
 * Wraps an unnamed manual-reset event: once set, it lets each Wait through until Reset.
 */
#include "foundation/system/event.h"

#include "foundation/windows/handles.h"

CEvent::CEvent() : m_handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CEvent::~CEvent()
{
    const UniqueHandle owner(m_handle);
}

void CEvent::Set()
{
    SetEvent(m_handle);
}

void CEvent::Reset()
{
    ResetEvent(m_handle);
}

void CEvent::Wait()
{
    // A null handle fails at once, and the sleep keeps the caller's loop from spinning.
    if (WaitForSingleObject(m_handle, INFINITE) == WAIT_FAILED)
        Sleep(1);
}
