// A recursive lock for code that does not see the Windows headers.
#pragma once

#include <cstdint>

// Needs nothing else started, so it may be a global object.
class CCriticalSection
{
public:
    explicit CCriticalSection(uint32_t spinCount = 0);
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    ~CCriticalSection();

    void Enter();
    void Leave();

private:
    uintptr_t m_section[6]; // a CRITICAL_SECTION
};

class [[nodiscard]] ScopedLock
{
public:
    explicit ScopedLock(CCriticalSection& section) : m_section(section) { section.Enter(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock() { m_section.Leave(); }

private:
    CCriticalSection& m_section;
};
