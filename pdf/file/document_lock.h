// The reader/writer lock of a document. The exclusive holder keeps the critical section, and may lock again in
// either way.
#pragma once

#include "foundation/system/critical_section.h"
#include "foundation/system/event.h"

class PdfDocumentLock
{
public:
    // For short work that must not overlap the exclusive holder's, such as loading one object.
    CCriticalSection& Section() const { return m_section; }

    void LockExclusive();
    void UnlockExclusive();
    void LockShared();
    void UnlockShared();

private:
    static constexpr uint32_t kSpinCount = 4000;

    mutable CCriticalSection m_section{kSpinCount};
    int32_t m_lockCount = 0; // the shared holders, or minus the times that the exclusive holder has entered
    CEvent m_unlockEvent;
};
