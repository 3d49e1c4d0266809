#include "foundation/system/event.h"

#include "foundation/windows/win32.h"

CEvent::CEvent() : m_handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CEvent::~CEvent()
{
    if (m_handle)
        CloseHandle(m_handle);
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
    if (WaitForSingleObject(m_handle, INFINITE) == WAIT_FAILED)
        Sleep(1);
}
