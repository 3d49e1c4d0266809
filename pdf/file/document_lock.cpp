#include "pdf/file/document_lock.h"

void PdfDocumentLock::LockExclusive()
{
    m_section.Enter();
    while (m_lockCount > 0)
    {
        m_unlockEvent.Reset();
        m_section.Leave();
        m_unlockEvent.Wait();
        m_section.Enter();
    }
    --m_lockCount;
}

void PdfDocumentLock::UnlockExclusive()
{
    if (++m_lockCount == 0)
        m_unlockEvent.Set();
    m_section.Leave();
}

// A thread that gets into the section while the count is negative is the exclusive holder.
void PdfDocumentLock::LockShared()
{
    const ScopedLock lock(m_section);
    if (m_lockCount < 0)
        LockExclusive();
    else
        ++m_lockCount;
}

void PdfDocumentLock::UnlockShared()
{
    const ScopedLock lock(m_section);
    if (m_lockCount < 0)
        UnlockExclusive();
    else if (--m_lockCount == 0)
        m_unlockEvent.Set();
}
