/*
 * Chooses the language of the dialog from a stored choice, the user's locale or the built-in
 * texts, and writes a new choice back to the registry. Init sets up the manager and scans the
 * files before it applies the stored choice. If there is no manager, choices are still recorded
 * but select nothing.
 */
#include "settings_ui/frame/sheet_language.h"

#include <cwchar>

namespace
{

// The registry has the user's locale as eight hexadecimal digits.
uint32_t ReadLocaleLanguage()
{
    constexpr int kLocaleDigits = 8;
    constexpr int kHexadecimal = 16;

    CRegKeyEx key;
    key.Open(HKEY_CURRENT_USER, L"Control Panel\\International", KEY_READ);
    CStrBufW locale;
    ReadRegString(key, L"Locale", locale);
    // Only plain language ids pass: "00000409" gives 0x409, while "0001040a" yields no language.
    if (locale.Length() < kLocaleDigits || !locale.View().starts_with(L"00"))
        return CLangFile::kNoLanguage;
    return std::wcstoul(locale.Text(), nullptr, kHexadecimal);
}

} // namespace

void CSheetLanguage::Init(const wchar_t* productId)
{
    const CRegKeyEx key = CreateDriverRegKey(KEY_ALL_ACCESS, DriverHive::User);
    Owned<CLangManager> manager = key ? MakeOwned<CLangManager>() : nullptr;
    if (!manager)
        return;

    CStrBufW folder;
    ReadRegString(key, kLanguageFolderValue, folder);
    manager->Lang_Init(folder.IsEmpty() ? nullptr : folder.Text(), productId);
    manager->Lang_ScanFiles();
    SetManager(std::move(manager));

    const uint32_t choice = ReadLanguageChoice(key);
    // Any stored value with the top bit set means following the locale. ApplyChoice records the
    // adjusted value, so the raw one is put back afterwards for AppliedChoice to report.
    ApplyChoice(static_cast<int32_t>(choice) < 0 ? kFollowLocaleChoice : choice);
    m_appliedChoice = choice;
}

void CSheetLanguage::ApplyChoice(uint32_t choice)
{
    m_appliedChoice = choice;
    m_followsLocale = false;
    if (!Manager())
        return;
    if (choice != kBuiltInLanguageChoice && choice != kFollowLocaleChoice)
        Manager()->Lang_SelectById(choice);
    else if (choice == kBuiltInLanguageChoice || !SelectLanguageFromLocale())
        Manager()->Lang_Select(CLangManager::kBuiltInLanguage);
}

bool CSheetLanguage::StoreChoice(int32_t index) const
{
    const CRegKeyEx key = OpenDriverRegKey(KEY_ALL_ACCESS, DriverHive::User);
    if (!key)
        return false;
    const uint32_t id = Manager() ? Manager()->Lang_GetId(index) : CLangFile::kNoLanguage;
    const uint32_t choice = id == CLangFile::kNoLanguage ? kBuiltInLanguageChoice : id;
    return key.SetDWORD(kLanguageValue, m_followsLocale ? kFollowLocaleChoice : choice) == ERROR_SUCCESS;
}

bool CSheetLanguage::SelectLanguageFromLocale()
{
    // Set before the attempt, so StoreChoice still writes "follow the locale" when no file
    // matched.
    m_followsLocale = true;
    return Manager() && Manager()->Lang_SelectById(ReadLocaleLanguage());
}
