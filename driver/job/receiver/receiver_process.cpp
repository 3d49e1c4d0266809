#include "driver/job/receiver/receiver_process.h"

#include "driver/job/receiver/receiver_names.h"
#include "driver/registry/driver_key.h"

#include <shellapi.h>

namespace
{

constexpr INT_PTR kLastShellError = 32;

// Longer than one whole start lasts: the program's launch and the wait for its window.
constexpr DWORD kStartLockLimitMilliseconds = 30'000;

constexpr char kStartLockSuffix[] = "-Start";

// Opened, not created: a receiver that starts at this moment and finds its mutex already there would end at once. One
// that exists but cannot be opened belongs to someone else, and counts as running too.
bool IsReceiverRunning()
{
    const CStrBufA name = MakeReceiverMutexName();
    const UniqueHandle mutex(OpenMutexA(SYNCHRONIZE, FALSE, name.Text()));
    return mutex || GetLastError() != ERROR_FILE_NOT_FOUND;
}

HWND FindReceiverWindow()
{
    return FindWindowA(nullptr, kReceiverWindowTitle);
}

// Held by the one caller of the session, in whichever process, that looks for the receiver and starts it, so that
// callers who print at once start one receiver between them. The receiver does not know it.
class StartLock
{
public:
    StartLock() : m_mutex(CreateMutexA(nullptr, FALSE, MakeStartLockName().Text()))
    {
        // One whose holder died leaves its start unfinished, and so is ours to finish.
        const DWORD waited = m_mutex ? WaitForSingleObject(m_mutex.Get(), kStartLockLimitMilliseconds) : WAIT_FAILED;
        m_isHeld = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    ~StartLock()
    {
        if (m_isHeld)
            ReleaseMutex(m_mutex.Get());
    }

private:
    UniqueHandle m_mutex;
    bool m_isHeld = false;
};

bool LaunchFrom(DriverHive hive)
{
    CStrBufW folder;
    if (!ReadRegString(OpenDriverRegKey(KEY_READ, hive), kInstallPathValue, folder) || folder.IsEmpty())
        return false;
    if (folder.View().ends_with(L'\\'))
        folder.SetLength(folder.Length() - 1);

    CStrBufW program;
    if (!StrBufFormatW(program, L"%s\\%s", folder.Text(), kReceiverProgram))
        return false;
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", program.Text(), nullptr, folder.Text(), SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > kLastShellError;
}

} // namespace

CStrBufA MakeStartLockName()
{
    CStrBufA name = MakeReceiverEndpointName();
    if (!name.IsEmpty() && Failed(name.Append(kStartLockSuffix)))
        name.SetLength(0);
    return name;
}

bool LaunchReceiver()
{
    return LaunchFrom(DriverHive::User) || LaunchFrom(DriverHive::Machine);
}

// A receiver that runs is found without the lock, so that a caller whose start hangs delays no one else's job.
HWND StartReceiverAndWait(bool startAllowed)
{
    if (startAllowed && !IsReceiverRunning())
    {
        // A caller whose wait for the lock ran out goes on without it; a second receiver would then end by itself.
        const StartLock lock;
        if (!IsReceiverRunning())
        {
            if (!LaunchReceiver())
                return nullptr;
            WaitForReceiver(FindReceiverWindow);
        }
    }
    return FindReceiverWindow();
}
