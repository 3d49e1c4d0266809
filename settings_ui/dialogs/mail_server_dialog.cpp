#include "settings_ui/dialogs/mail_server_dialog.h"

#include "resources/email/ids.h"
#include "ui/helpers/dialog_items.h"

namespace
{

constexpr const wchar_t* kSecurities[] = {L"None", L"Use STARTTLS", L"Use SSL/TLS"};
constexpr int kLongestText = 256;
constexpr int kFirstPort = 1;
constexpr int kLastPort = 65535;

} // namespace

CMailServerDialog::CMailServerDialog(const CUiLanguage* language, SmtpServerRecord& server)
    : CSettingsDialog(IDD_MAIL_SERVER, language), m_server(server)
{
}

MessageResult CMailServerDialog::ProcessWindowMessage(const Message& message)
{
    if (!message.IsCommand(IDC_MAIL_SERVER_AUTHENTICATE))
        return CSettingsDialog::ProcessWindowMessage(message);
    UpdateEnableStates();
    return 0;
}

void CMailServerDialog::OnInitDialog()
{
    for (const int id : {IDC_MAIL_SERVER_NAME, IDC_MAIL_SERVER_ACCOUNT, IDC_MAIL_SERVER_PASSWORD})
        Item(id).Send(EM_LIMITTEXT, kLongestText);
    Item(IDC_MAIL_SERVER_NAME).SetText(m_server.name.Text());
    Item(IDC_MAIL_SERVER_PORT_SPIN).Send(UDM_SETRANGE32, kFirstPort, kLastPort);
    Item(IDC_MAIL_SERVER_PORT_SPIN).Send(UDM_SETPOS32, 0, m_server.port);
    SetDlgItemInt(Handle(), IDC_MAIL_SERVER_PORT, m_server.port, FALSE);
    Item(IDC_MAIL_SERVER_AUTHENTICATE).SetChecked(m_server.needsAuthentication);
    Item(IDC_MAIL_SERVER_ACCOUNT).SetText(m_server.account.Text());
    Item(IDC_MAIL_SERVER_PASSWORD).SetText(m_server.password.Text());
    Combo(IDC_MAIL_SERVER_SECURITY).Refill(kSecurities, Language());
    Combo(IDC_MAIL_SERVER_SECURITY).Select(static_cast<int>(m_server.security));
    UpdateEnableStates();
}

bool CMailServerDialog::OnOk()
{
    CStrBufW name = GetDlgItemTextTrimmedW(Handle(), IDC_MAIL_SERVER_NAME);
    if (name.IsEmpty())
    {
        ShowMessage(L"Server Name must be specified!", MB_OK | MB_ICONEXCLAMATION);
        Send(WM_NEXTDLGCTL, Item(IDC_MAIL_SERVER_NAME), TRUE);
        return false;
    }
    m_server.name = std::move(name);
    m_server.port = ReadPort();
    m_server.needsAuthentication = Item(IDC_MAIL_SERVER_AUTHENTICATE).IsChecked();
    m_server.account = GetDlgItemTextTrimmedW(Handle(), IDC_MAIL_SERVER_ACCOUNT);
    m_server.password = GetDlgItemTextTrimmedW(Handle(), IDC_MAIL_SERVER_PASSWORD);
    m_server.security = static_cast<SmtpSecurity>(Combo(IDC_MAIL_SERVER_SECURITY).SelectionOrFirst());
    return true;
}

void CMailServerDialog::UpdateEnableStates() const
{
    EnableItems({IDC_MAIL_SERVER_ACCOUNT_LABEL, IDC_MAIL_SERVER_ACCOUNT, IDC_MAIL_SERVER_PASSWORD_LABEL,
                 IDC_MAIL_SERVER_PASSWORD, IDC_MAIL_SERVER_SECURE_LOGON},
                Item(IDC_MAIL_SERVER_AUTHENTICATE).IsChecked());
}

uint32_t CMailServerDialog::ReadPort() const
{
    const int64_t port = ReadDlgItemInt(*this, IDC_MAIL_SERVER_PORT).value_or(0);
    return port >= kFirstPort && port <= kLastPort ? static_cast<uint32_t>(port) : SmtpServerRecord::kDefaultPort;
}
