#include "ui/window/pending_creation.h"

#include "foundation/system/critical_section.h"

#include <utility>

namespace
{

// A list and no thread-local variable, whose slot would outlast the library's unloading.
CCriticalSection g_lock;
PendingCreation* g_latest = nullptr;

} // namespace

PendingCreation::PendingCreation(CWindowBase& object, ATOM windowClass) : m_object(&object), m_windowClass(windowClass)
{
    const ScopedLock lock(g_lock);
    m_earlier = std::exchange(g_latest, this);
}

PendingCreation::~PendingCreation()
{
    const ScopedLock lock(g_lock);
    PendingCreation** link = &g_latest;
    while (*link != this)
        link = &(*link)->m_earlier;
    *link = m_earlier;
}

CWindowBase* PendingCreation::Claim(ATOM windowClass)
{
    const ScopedLock lock(g_lock);
    for (PendingCreation* pending = g_latest; pending; pending = pending->m_earlier)
    {
        if (pending->m_thread == GetCurrentThreadId())
            return pending->m_windowClass == windowClass ? std::exchange(pending->m_object, nullptr) : nullptr;
    }
    return nullptr;
}
