/*
 * Finds the manual in the folder that the registry value names and has the shell open it, or does
 * nothing when there is no folder.
 */
#include "driver/settings/user_manual.h"

#include "driver/registry/driver_key.h"

#include <shellapi.h>

CStrBufW GetUserManualPath()
{
    CStrBufW helpPath;
    ReadRegString(OpenDriverRegKey(KEY_READ, DriverHive::User), L"HelpPath", helpPath);
    std::wstring_view folder = helpPath;
    if (folder.empty())
        return {};
    // "D:\Help\" and "D:\Help" thus give the same path.
    if (folder.ends_with(L'\\'))
        folder.remove_suffix(1);
    return StrBufConcatW(folder, L"\\PDFQ4Man.pdf");
}

void OpenUserManual(HWND owner)
{
    if (const CStrBufW path = GetUserManualPath(); !path.IsEmpty())
        ShellExecuteW(owner, L"open", path.Text(), nullptr, nullptr, SW_SHOWNORMAL);
}
