/*
 * Forwards each method to Win32, on a CRITICAL_SECTION built in place in the object's own array.
 */
#include "foundation/system/critical_section.h"

#include "foundation/windows/win32.h"

namespace
{

template <typename Storage>
CRITICAL_SECTION* SectionIn(Storage& storage)
{
    // The header reserves six pointer-sized words, 24 bytes in 32-bit code and 48 in 64-bit; a
    // larger structure stops the build here.
    static_assert(sizeof(CRITICAL_SECTION) <= sizeof(Storage));
    return reinterpret_cast<CRITICAL_SECTION*>(&storage);
}

} // namespace

CCriticalSection::CCriticalSection(uint32_t spinCount)
{
    InitializeCriticalSectionAndSpinCount(SectionIn(m_section), spinCount);
}

CCriticalSection::~CCriticalSection()
{
    DeleteCriticalSection(SectionIn(m_section));
}

void CCriticalSection::Enter()
{
    EnterCriticalSection(SectionIn(m_section));
}

void CCriticalSection::Leave()
{
    LeaveCriticalSection(SectionIn(m_section));
}
