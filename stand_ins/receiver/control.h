// How the host and the tests steer the stand-in receiver. A real receiver has none of this.
#pragma once

#include "foundation/windows/handles.h"

// The library starts the receiver without arguments, so it also takes switches from this environment variable.
inline constexpr wchar_t kReceiverSwitchesVariable[] = L"QUILLET_RECEIVER_SWITCHES";

// Exists while the receiver listens, and ends it when set.
inline constexpr wchar_t kReceiverStopEvent[] = L"Quillet stand-in receiver: stop";

inline UniqueHandle OpenReceiverStopEvent()
{
    return UniqueHandle(OpenEventW(EVENT_MODIFY_STATE, FALSE, kReceiverStopEvent));
}

// Returns when no receiver is left.
inline void StopReceiver()
{
    constexpr DWORD kPauseMilliseconds = 10;
    while (SetEvent(OpenReceiverStopEvent().Get()))
        Sleep(kPauseMilliseconds);
}
