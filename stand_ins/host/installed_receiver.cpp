/*
 * Points the driver's install path at this program's folder while an InstalledReceiver lives. The
 * constructor remembers the old value and stops a running receiver before it sets the new switches
 * and path; the destructor stops the receiver before it restores the value. The switches travel in
 * this process's environment, which the processes it starts inherit.
 */
#include "stand_ins/host/installed_receiver.h"

#include "driver/job/receiver/receiver_names.h"
#include "driver/registry/driver_key.h"
#include "stand_ins/receiver/control.h"

#include <filesystem>

namespace
{

std::wstring OwnFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH - 1);
    return std::filesystem::path(path).parent_path();
}

} // namespace

InstalledReceiver::InstalledReceiver(const std::wstring& switches)
{
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDriverKeyPath, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        m_driverKey.Put(), nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("the driver's registry key could not be opened");

    wchar_t previous[MAX_PATH];
    DWORD size = sizeof(previous);
    // Without a stored value the optional stays empty, and the destructor deletes the value
    // instead of writing one.
    if (RegGetValueW(m_driverKey.Get(), nullptr, kInstallPathValue, RRF_RT_REG_SZ, nullptr, previous, &size) ==
        ERROR_SUCCESS)
        m_previousFolder = previous;

    StopReceiver(); // one that runs already has other switches
    SetEnvironmentVariableW(kReceiverSwitchesVariable, switches.c_str());
    SetInstallPath(OwnFolder());
}

InstalledReceiver::~InstalledReceiver()
{
    StopReceiver();
    if (m_previousFolder)
        SetInstallPath(*m_previousFolder);
    else
        RegDeleteValueW(m_driverKey.Get(), kInstallPathValue);
}

void InstalledReceiver::SetInstallPath(const std::wstring& folder) const
{
    // The size is in bytes and includes the terminator: a folder of 10 characters takes 22.
    RegSetValueExW(m_driverKey.Get(), kInstallPathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
}
