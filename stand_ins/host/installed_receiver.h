// Makes the stand-in receiver beside this program the installed one, so that the library starts it for a job.
#pragma once

#include "foundation/windows/handles.h"

#include <optional>
#include <string>

// At its end the receiver is stopped, and the registry names the folder that it named before.
class InstalledReceiver
{
public:
    // Throws std::runtime_error.
    explicit InstalledReceiver(const std::wstring& switches);
    ~InstalledReceiver();

private:
    void SetInstallPath(const std::wstring& folder) const;

    UniqueRegKey m_driverKey;
    std::optional<std::wstring> m_previousFolder;
};
