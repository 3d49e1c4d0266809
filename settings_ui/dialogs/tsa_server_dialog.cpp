/*
 * Edits the fields of one time-stamp server and writes them back only on OK. When the dialog
 * opens, the server's values fill the controls. A change in an edit or a click on the
 * authentication box then decides anew which controls are enabled, reading the controls themselves
 * and no cached state. The completeness test that governs the OK button runs again when OK is
 * handled, so the server stays as it was while the name, the URL or a required account is missing.
 */
#include "settings_ui/dialogs/tsa_server_dialog.h"

#include "resources/security/ids.h"
#include "ui/helpers/dialog_items.h"

#include <wininet.h>

namespace
{

bool IsUrl(const CStrBufW& text)
{
    // A length without a buffer asks for that part in place.
    URL_COMPONENTSW parts = {.dwStructSize = sizeof parts,
                             .dwSchemeLength = 1,
                             .dwHostNameLength = 1,
                             .dwUserNameLength = 1,
                             .dwPasswordLength = 1,
                             .dwUrlPathLength = 1,
                             .dwExtraInfoLength = 1};
    // A length of 0 has InternetCrackUrlW take the text up to its terminating null.
    return !text.IsEmpty() && InternetCrackUrlW(text.Text(), 0, 0, &parts);
}

} // namespace

CTsaServerDialog::CTsaServerDialog(TimeStampServer& server, const CUiLanguage* language)
    : CSettingsDialog(IDD_TSA_SERVER, language), m_server(server)
{
}

MessageResult CTsaServerDialog::ProcessWindowMessage(const Message& message)
{
    const bool isTyping = message.id == WM_COMMAND && message.CommandCode() == EN_CHANGE;
    if (!isTyping && !message.IsCommand(IDC_TSA_SERVER_REQUIRE_AUTH))
        return CSettingsDialog::ProcessWindowMessage(message);
    UpdateEnableStates();
    return 0;
}

void CTsaServerDialog::OnInitDialog()
{
    Item(IDC_TSA_SERVER_NAME).SetText(m_server.name.Text());
    Item(IDC_TSA_SERVER_URL).SetText(m_server.url.Text());
    Item(IDC_TSA_SERVER_LOGIN).SetText(m_server.login.Text());
    Item(IDC_TSA_SERVER_PASSWORD).SetText(m_server.password.Text());
    Item(IDC_TSA_SERVER_REQUIRE_AUTH).SetChecked(m_server.requireAuth);
    UpdateEnableStates();
}

bool CTsaServerDialog::OnOk()
{
    if (!IsComplete())
        return false;
    m_server.name = Item(IDC_TSA_SERVER_NAME).Text();
    m_server.url = GetDlgItemTextTrimmedW(*this, IDC_TSA_SERVER_URL);
    // Login and password keep their outer spaces and are stored even when authentication is off;
    // the URL is trimmed, as it was for the test.
    m_server.login = Item(IDC_TSA_SERVER_LOGIN).Text();
    m_server.password = Item(IDC_TSA_SERVER_PASSWORD).Text();
    m_server.requireAuth = RequiresAuthentication();
    return true;
}

bool CTsaServerDialog::RequiresAuthentication() const
{
    return Item(IDC_TSA_SERVER_REQUIRE_AUTH).IsChecked();
}

bool CTsaServerDialog::IsComplete() const
{
    // The account counts only while authentication is required; with the box cleared, an empty
    // login or password does not block OK.
    const bool hasAccount =
        !Item(IDC_TSA_SERVER_LOGIN).Text().IsEmpty() && !Item(IDC_TSA_SERVER_PASSWORD).Text().IsEmpty();
    return !GetDlgItemTextTrimmedW(*this, IDC_TSA_SERVER_NAME).IsEmpty() &&
           IsUrl(GetDlgItemTextTrimmedW(*this, IDC_TSA_SERVER_URL)) && (hasAccount || !RequiresAuthentication());
}

void CTsaServerDialog::UpdateEnableStates() const
{
    EnableItems({IDC_TSA_SERVER_LOGIN, IDC_TSA_SERVER_PASSWORD}, RequiresAuthentication());
    EnableItems({IDOK}, IsComplete());
}
