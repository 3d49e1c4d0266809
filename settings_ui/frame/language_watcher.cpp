/*
 * Runs a thread that waits on two events, one for stopping and one for registry changes, and
 * reports a changed choice to the frame by a synchronous message. The frame handle, last choice
 * and stop event are set before the thread starts, and Stop waits for its end before releasing the
 * event.
 */
#include "settings_ui/frame/language_watcher.h"

#include "settings_ui/frame/messages.h"
#include "settings_ui/frame/sheet_language.h"

void CLanguageWatcher::Start(HWND frame, uint32_t appliedChoice)
{
    Stop();
    m_frame = frame;
    m_reportedChoice = appliedChoice;
    m_stopEvent.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (m_stopEvent)
        m_thread.Reset(CreateThread(nullptr, 0, LanguageWatcherThread, this, 0, nullptr));
}

void CLanguageWatcher::Stop()
{
    // The thread may be inside SendMessageW to a window of the calling thread. A plain wait would
    // then deadlock; PeekMessageW lets such sent messages be answered.
    if (const UniqueHandle thread = std::move(m_thread))
    {
        SetEvent(m_stopEvent.Get());
        const HANDLE handle = thread.Get();
        MSG unused;
        while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1)
            PeekMessageW(&unused, nullptr, 0, 0, PM_NOREMOVE);
    }
    m_stopEvent.Reset();
}

DWORD WINAPI CLanguageWatcher::LanguageWatcherThread(void* watcher)
{
    return CatchAll(DWORD{0}, [watcher] {
        static_cast<CLanguageWatcher*>(watcher)->Watch();
        return DWORD{0};
    });
}

// The value is read only after the next notification has been asked for, so no change can fall between the two.
void CLanguageWatcher::Watch()
{
    const UniqueHandle changeEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const CRegKeyEx key = OpenDriverRegKey(KEY_READ, DriverHive::User);
    if (!changeEvent || !key)
        return;

    const HANDLE events[] = {m_stopEvent.Get(), changeEvent.Get()};
    // A registration signals once, so it is renewed in each round. The first round also catches a
    // change made since appliedChoice was read.
    while (RegNotifyChangeKeyValue(key.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, changeEvent.Get(), TRUE) ==
           ERROR_SUCCESS)
    {
        const uint32_t choice = ReadLanguageChoice(key);
        if (std::exchange(m_reportedChoice, choice) != choice)
            SendMessageW(m_frame, kLanguageChoiceMessage, choice, 0);
        if (WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
            return;
    }
}
