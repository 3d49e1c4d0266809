// A thread that notices when the user's choice of language changes in the registry, whoever changed it. It translates
// nothing itself: it sends kLanguageChoiceMessage to the frame.
#pragma once

#include "foundation/windows/handles.h"

#include <cstdint>

class CLanguageWatcher
{
public:
    ~CLanguageWatcher() { Stop(); }

    // `appliedChoice` is what the frame shows now. When no thread can be had, nothing is watched.
    void Start(HWND frame, uint32_t appliedChoice);

    // Returns when the thread has ended, and answers its message meanwhile.
    void Stop();

private:
    static DWORD WINAPI LanguageWatcherThread(void* watcher);
    void Watch();

    HWND m_frame = nullptr;
    uint32_t m_reportedChoice = 0;
    UniqueHandle m_stopEvent;
    UniqueHandle m_thread;
};
