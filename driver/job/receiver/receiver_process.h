// Finds the job receiver's process in the user's session, and starts it when it is not there.
#pragma once

#include "foundation/text/str_buf.h"
#include "foundation/windows/win32.h"

// Asks `isReady` after each half second for up to ten seconds, which is how long a receiver may take to start.
template <typename Condition>
bool WaitForReceiver(Condition isReady)
{
    constexpr int kTries = 20;
    constexpr DWORD kPauseMilliseconds = 500;
    for (int i = 0; i < kTries; ++i)
    {
        Sleep(kPauseMilliseconds);
        if (isReady())
            return true;
    }
    return false;
}

// The named mutex that the one caller of a session holds while it looks for the receiver and starts it. Empty when
// the session has no name.
CStrBufA MakeStartLockName();

// From the installation folder that the user's registry names, else from the machine's.
bool LaunchReceiver();

// The receiver's window, or null. The callers of a session take turns, so that those who print at once start one
// receiver between them and wait for it.
HWND StartReceiverAndWait(bool startAllowed);
