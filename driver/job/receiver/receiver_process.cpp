#include "driver/job/receiver/receiver_process.h"

#include "driver/job/receiver/receiver_names.h"
#include "driver/registry/driver_key.h"

#include <shellapi.h>

namespace
{

constexpr INT_PTR kLastShellError = 32;

// A mutex that cannot be had belongs to someone else, so that counts as running too.
bool IsReceiverRunning()
{
    const CStrBufA name = MakeReceiverMutexName();
    const UniqueHandle mutex(CreateMutexA(nullptr, FALSE, name.Text()));
    return !mutex || GetLastError() == ERROR_ALREADY_EXISTS;
}

HWND FindReceiverWindow()
{
    return FindWindowA(nullptr, kReceiverWindowTitle);
}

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

bool LaunchReceiver()
{
    return LaunchFrom(DriverHive::User) || LaunchFrom(DriverHive::Machine);
}

HWND StartReceiverAndWait(bool startAllowed)
{
    if (startAllowed && !IsReceiverRunning())
    {
        if (!LaunchReceiver())
            return nullptr;
        WaitForReceiver(FindReceiverWindow);
    }
    return FindReceiverWindow();
}
