// The page that has a document mailed: the message, and the servers through which the job receiver can send it.
#include "resources/email/ids.h"
#include "settings_ui/dialogs/mail_server_dialog.h"
#include "settings_ui/page/questions.h"
#include "settings_ui/page/settings_page.h"
#include "settings_ui/pages/email/address_book.h"
#include "settings_ui/pages/factories.h"
#include "settings_ui/pages/save/save_type.h"

namespace
{

constexpr wchar_t kEnabledKey[] = L"EMail.Enabled";
constexpr wchar_t kMethodKey[] = L"EMail.Method";
constexpr wchar_t kServerKey[] = L"EMail.Server";

constexpr const wchar_t* kMethods[] = {
    L"Launch Default e-Mail Client",
    L"Send Through Default e-Mail Client",
    L"Send Directly Through SMTP Server",
};
constexpr int32_t kSmtpMethod = 2;

constexpr int kRecipientFields[] = {IDC_EMAIL_TO, IDC_EMAIL_CC, IDC_EMAIL_BCC};

constexpr Binding kBindings[] = {
    BindCheck(IDC_EMAIL_ENABLED, kEnabledKey, Write::Both),
    BindList(IDC_EMAIL_METHOD, kMethodKey, kMethods, Write::Both),
    BindText(IDC_EMAIL_FROM, L"EMail.From"),
    BindText(IDC_EMAIL_TO, L"EMail.To"),
    BindText(IDC_EMAIL_CC, L"EMail.Cc"),
    BindText(IDC_EMAIL_BCC, L"EMail.Bcc"),
    BindText(IDC_EMAIL_SUBJECT, L"EMail.Subject"),
    BindText(IDC_EMAIL_CONTENT, L"EMail.Content"),
    BindCheck(IDC_EMAIL_ZIP, L"EMail.ZIP"),
};

class CEmailPage : public CSettingsPage
{
public:
    explicit CEmailPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override { m_addressBook.Load(); }
    void OnShow() override { UpdateEnableStates(); }
    void LoadControls() override;
    void UpdateEnableStates() override;
    bool Save() override;

    void OnServerChosen();
    void OnNewServer();
    void OnEditServer();
    void OnRemoveServer();
    void OnPickRecipients() const;

    int FindServer(const wchar_t* name) const;
    SmtpServerRecord* ServerAt(uint32_t index) const { return index < m_servers.Count() ? &m_servers[index] : nullptr; }
    int SelectedServer() const { return Combo(IDC_EMAIL_SERVER).Selection(); }
    void ListServers(int selection) const;
    void OnServersChanged(int selection);
    void StoreServerName() const;

    SmtpServerList m_servers;
    bool m_allWereRead = false; // else the list must not replace the profile's
    CAddressBook m_addressBook;
};

MessageResult CEmailPage::ProcessWindowMessage(const Message& message)
{
    if (message.IsCommand(IDC_EMAIL_SERVER, CBN_SELCHANGE))
        OnServerChosen();
    else if (message.IsCommand(IDC_EMAIL_NEW_SERVER))
        OnNewServer();
    else if (message.IsCommand(IDC_EMAIL_EDIT_SERVER))
        OnEditServer();
    else if (message.IsCommand(IDC_EMAIL_REMOVE_SERVER))
        OnRemoveServer();
    else if (message.IsCommand(IDC_EMAIL_ADDRESS_BOOK))
        OnPickRecipients();
    else
        return CSettingsPage::ProcessWindowMessage(message);
    return 0;
}

void CEmailPage::LoadControls()
{
    CSettingsPage::LoadControls();
    m_allWereRead = LoadSmtpServers(m_servers, Settings());
    ListServers(FindServer(Settings().GetString(kServerKey)));
}

void CEmailPage::UpdateEnableStates()
{
    const bool isForced = SaveTypeOf(Settings()) == SaveType::MailThenDelete;
    const bool isOn = isForced || Settings().GetBool(kEnabledKey);
    const bool usesSmtp = isOn && Settings().GetInt(kMethodKey) == kSmtpMethod;

    EnableItems({IDC_EMAIL_ENABLED}, !isForced);
    EnableItems({IDC_EMAIL_METHOD_LABEL, IDC_EMAIL_METHOD, IDC_EMAIL_MESSAGE_GROUP, IDC_EMAIL_FROM_LABEL,
                 IDC_EMAIL_FROM, IDC_EMAIL_TO_LABEL, IDC_EMAIL_TO, IDC_EMAIL_CC_LABEL, IDC_EMAIL_CC,
                 IDC_EMAIL_BCC_LABEL, IDC_EMAIL_BCC, IDC_EMAIL_SUBJECT_LABEL, IDC_EMAIL_SUBJECT,
                 IDC_EMAIL_CONTENT_LABEL, IDC_EMAIL_CONTENT, IDC_EMAIL_ZIP},
                isOn);
    EnableItems({IDC_EMAIL_ADDRESS_BOOK}, isOn && m_addressBook.IsAvailable());
    EnableItems({IDC_EMAIL_SMTP_GROUP, IDC_EMAIL_SERVER_LABEL, IDC_EMAIL_SERVER, IDC_EMAIL_NEW_SERVER}, usesSmtp);
    EnableItems({IDC_EMAIL_EDIT_SERVER, IDC_EMAIL_REMOVE_SERVER}, usesSmtp && ServerAt(SelectedServer()));
}

bool CEmailPage::Save()
{
    if (m_allWereRead)
    {
        StoreServerName();
        SaveSmtpServers(m_servers, Settings());
    }
    return CSettingsPage::Save();
}

void CEmailPage::OnServerChosen()
{
    StoreServerName();
    UpdateEnableStates();
    NotifySheetModified();
}

void CEmailPage::OnNewServer()
{
    auto server = MakeOwned<SmtpServerRecord>();
    if (server && CMailServerDialog(Language(), *server).Run() && m_servers.Append(std::move(server)))
        OnServersChanged(static_cast<int>(m_servers.Count()) - 1);
}

void CEmailPage::OnEditServer()
{
    SmtpServerRecord* server = ServerAt(SelectedServer());
    if (server && CMailServerDialog(Language(), *server).Run())
        OnServersChanged(SelectedServer());
}

void CEmailPage::OnRemoveServer()
{
    const int index = SelectedServer();
    if (!ServerAt(index) || !Confirm(*this, L"Do You really want to remove settings for the selected SMPT server?"))
        return;
    m_servers.RemoveAt(index);
    OnServersChanged(index);

    // A disabled button that kept the focus would leave the keyboard dead.
    if (!Item(IDC_EMAIL_REMOVE_SERVER).IsEnabled())
        Item(IDC_EMAIL_SERVER).Focus();
}

void CEmailPage::OnPickRecipients() const
{
    RecipientTexts texts;
    std::ranges::transform(kRecipientFields, texts.begin(), [this](int id) { return GetDlgItemString(id); });
    const std::optional<RecipientTexts> chosen = m_addressBook.PickRecipients(Handle(), texts);
    if (!chosen)
        return;
    for (size_t field = 0; field < texts.size(); ++field)
        Item(kRecipientFields[field]).SetText((*chosen)[field].Text());
    NotifySheetModified();
}

// By its whole name. No name stands for the first server, as it does on saving.
int CEmailPage::FindServer(const wchar_t* name) const
{
    const auto found = std::ranges::find_if(m_servers, [name](const SmtpServerRecord* server) {
        return *name == L'\0' || StrBufEqualsW(server->name, name, true);
    });
    return found == m_servers.end() ? CB_ERR : static_cast<int>(found - m_servers.begin());
}

// An index that names no server selects none.
void CEmailPage::ListServers(int selection) const
{
    const CComboBox list = Combo(IDC_EMAIL_SERVER);
    list.Clear();
    for (const SmtpServerRecord* server : m_servers)
        list.Add(server->name.Text());
    list.SelectOrNone(selection);
}

void CEmailPage::OnServersChanged(int selection)
{
    ListServers(selection);
    UpdateEnableStates();
    NotifySheetModified();
}

void CEmailPage::StoreServerName() const
{
    const SmtpServerRecord* server = ServerAt(Combo(IDC_EMAIL_SERVER).SelectionOrFirst());
    Settings().SetString(kServerKey, server ? server->name.Text() : L"");
}

} // namespace

Owned<CSettingsPage> CreateEmailPage(const PageSite& site)
{
    return MakeOwned<CEmailPage>(site);
}
