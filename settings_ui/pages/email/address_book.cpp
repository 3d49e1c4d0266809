#include "settings_ui/pages/email/address_book.h"

#include "foundation/scope_exit.h"
#include "foundation/text/conversion.h"
#include "foundation/windows/registry.h"

namespace
{

constexpr wchar_t kMailProfilesKey[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows Messaging Subsystem\\Profiles";
constexpr FLAGS kSessionFlags = MAPI_LOGON_UI | MAPI_NEW_SESSION;

} // namespace

void CAddressBook::Load()
{
    m_library.Reset(LoadLibraryW(L"mapi32.dll"));
    const auto resolve = [this]<typename Function>(Function*& function, const char* name) {
        function = FindExport<Function>(m_library.Get(), name);
    };
    resolve(m_logon, "MAPILogon");
    resolve(m_logoff, "MAPILogoff");
    resolve(m_address, "MAPIAddress");
    resolve(m_freeBuffer, "MAPIFreeBuffer");
    resolve(m_initialize, "MAPIInitialize");
    resolve(m_uninitialize, "MAPIUninitialize");
    if (!IsAvailable())
        *this = {};
}

std::optional<RecipientTexts> CAddressBook::PickRecipients(HWND owner, const RecipientTexts& texts) const
{
    if (!IsAvailable())
        return std::nullopt;

    // The library is unloaded with the page, and must have no thread running by then.
    const bool isInitialised = m_initialize && SUCCEEDED(m_initialize(nullptr));
    const ScopeExit uninitialise([&] {
        if (isInitialised && m_uninitialize)
            m_uninitialize();
    });

    const std::optional<LHANDLE> session = LogOn();
    if (!session)
        return std::nullopt;
    std::optional<RecipientTexts> chosen = Show(*session, owner, texts);
    if (m_logoff)
        m_logoff(*session, 0, 0, 0);
    return chosen;
}

std::optional<LHANDLE> CAddressBook::LogOn() const
{
    const CStrBufA profile =
        StrBufWideToAnsi(ReadRegStringValue(HKEY_CURRENT_USER, kMailProfilesKey, L"DefaultProfile"));
    for (const char* name : {profile.Text(), static_cast<const char*>(nullptr)})
    {
        LHANDLE session = 0;
        if (m_logon(0, const_cast<char*>(name), nullptr, kSessionFlags, 0, &session) == SUCCESS_SUCCESS)
            return session;
    }
    return std::nullopt;
}

std::optional<RecipientTexts> CAddressBook::Show(LHANDLE session, HWND owner, const RecipientTexts& texts) const
{
    CRecipients recipients;
    if (!recipients.Parse(texts))
        return std::nullopt;

    char caption[] = "Select Recipients";
    const std::span<MapiRecipDesc> given = recipients.Records();
    ULONG count = 0;
    MapiRecipDesc* chosen = nullptr;
    if (m_address(session, reinterpret_cast<ULONG_PTR>(owner), caption, std::tuple_size_v<RecipientTexts>, nullptr,
                  static_cast<ULONG>(given.size()), given.data(), kSessionFlags, 0, &count, &chosen) != SUCCESS_SUCCESS)
        return texts;

    std::optional<RecipientTexts> result = recipients.TextsOf({chosen, chosen ? count : 0});
    if (chosen && m_freeBuffer)
        m_freeBuffer(chosen);
    return result;
}
