// A manual-reset event for code that does not see the Windows headers.
#pragma once

// Starts unsignalled. Should the system have no event to give, Wait only yields: wait in a loop on the real condition.
class CEvent
{
public:
    CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    ~CEvent();

    void Set();
    void Reset();
    void Wait();

private:
    void* m_handle;
};
