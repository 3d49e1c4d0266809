/*
 * Copies driver settings from the machine's registry key to the user's; if either key cannot be
 * had, nothing is written.
 */
#include "settings_ui/frame/install_values.h"

#include "settings_ui/frame/sheet_language.h"

void CopyInstallValues()
{
    const CRegKeyEx machine = OpenDriverRegKey(KEY_READ, DriverHive::Machine);
    const CRegKeyEx user = CreateDriverRegKey(KEY_READ | KEY_WRITE, DriverHive::User);
    if (!machine || !user)
        return;

    // An empty machine value never overwrites the user's.
    for (const wchar_t* name : {L"InstallPath", L"InstallPath32", kLanguageFolderValue, L"HelpPath"})
    {
        CStrBufW installed;
        CStrBufW copy;
        ReadRegString(machine, name, installed);
        ReadRegString(user, name, copy);
        if (!installed.IsEmpty() && !IsSameKeyName(installed, copy))
            WriteRegString(user, name, installed.Text());
    }

    // A number the user already has is kept; a missing value or one of another type is replaced.
    DWORD type = REG_NONE;
    if (user.QueryType(kLanguageValue, type) != ERROR_SUCCESS || type != REG_DWORD)
        WriteRegDword(user, kLanguageValue, ReadRegDword(machine, kLanguageValue, kFollowLocaleChoice));
}
