/*
 * Shows the time-stamp servers in a two-column list and opens further dialogs to add or edit them.
 * The cells' text is supplied on request from m_servers, so after a change only the row count and
 * the buttons need a refresh. Changes collect in m_servers until OK stores the whole list.
 * Machine-wide servers are listed too, but SelectedUserServer answers null for them, which keeps
 * them from being edited or removed.
 */
#include "settings_ui/dialogs/tsa_server_list_dialog.h"

#include "resources/security/ids.h"
#include "settings_ui/dialogs/tsa_server_dialog.h"
#include "settings_ui/page/questions.h"

namespace
{

constexpr const wchar_t* kColumnTitles[] = {L"Server Name", L"Server URL"};
constexpr int kNameColumn = 0;
constexpr int kNameColumnWidth = 150;

} // namespace

CTsaServerListDialog::CTsaServerListDialog(const CUiLanguage* language)
    : CSettingsDialog(IDD_TSA_LIST, language), m_hasAllServers(LoadTimeStampServers(m_servers))
{
}

MessageResult CTsaServerListDialog::ProcessWindowMessage(const Message& message)
{
    const auto cellText = [this](uint32_t row, int column) {
        // Between RemoveAt and SetRowCount the control still counts the removed row, so a request
        // can lie past the end; it gets an empty text.
        if (row >= m_servers.Count())
            return CStrBufW();
        return column == kNameColumn ? m_servers[row].name : m_servers[row].url;
    };
    if (m_list.SupplyText(message, cellText))
        return 0;

    if (message.IsNotification(IDC_TSA_LIST_SERVERS, LVN_ITEMCHANGED))
        UpdateButtons();
    else if (message.IsCommand(IDC_TSA_LIST_ADD))
        Add();
    else if (message.IsCommand(IDC_TSA_LIST_EDIT))
        Edit();
    else if (message.IsCommand(IDC_TSA_LIST_REMOVE))
        Remove();
    else
        return CSettingsDialog::ProcessWindowMessage(message);
    return 0;
}

void CTsaServerListDialog::OnInitDialog()
{
    m_list.Attach(Item(IDC_TSA_LIST_SERVERS), LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    m_list.AddColumn(kNameColumnWidth);
    // Leaves room for a vertical scroll bar: a client width of 400 and a bar of 17 give 400 - 17 -
    // 150 = 233.
    m_list.AddColumn(WidthOf(m_list.ClientRect()) - GetSystemMetrics(SM_CXVSCROLL) - kNameColumnWidth);
    m_list.SetColumnTitles(kColumnTitles, Language());
    ShowServers();
}

// Storing a list that was read only in part would lose the rest.
bool CTsaServerListDialog::OnOk()
{
    const bool saved = m_hasAllServers && SaveTimeStampServers(m_servers);
    if (!saved)
        SimpleBeep();
    return saved;
}

TimeStampServer* CTsaServerListDialog::SelectedUserServer() const
{
    // A row of -1 turns into 4294967295 here, so the one comparison with Count rejects it as well.
    const auto row = static_cast<uint32_t>(m_list.SelectedRow());
    return row < m_servers.Count() && !m_servers[row].machineWide ? &m_servers[row] : nullptr;
}

void CTsaServerListDialog::ShowServers() const
{
    m_list.SetRowCount(m_servers.Count());
    UpdateButtons();
}

void CTsaServerListDialog::UpdateButtons() const
{
    EnableItems({IDC_TSA_LIST_EDIT, IDC_TSA_LIST_REMOVE}, SelectedUserServer() != nullptr);
}

void CTsaServerListDialog::Add()
{
    auto server = MakeOwned<TimeStampServer>();
    // The new server joins the list only after OK; on Cancel its owner goes out of scope and frees
    // it.
    if (server && CTsaServerDialog(*server, Language()).DoModal(*this) == IDOK && m_servers.Append(std::move(server)))
        ShowServers();
}

void CTsaServerListDialog::Edit()
{
    TimeStampServer* const server = SelectedUserServer();
    if (server && CTsaServerDialog(*server, Language()).DoModal(*this) == IDOK)
        ShowServers();
}

void CTsaServerListDialog::Remove()
{
    if (!SelectedUserServer() || !ConfirmDeletion(*this))
        return;
    m_servers.RemoveAt(static_cast<uint32_t>(m_list.SelectedRow()));

    // The button may be disabled next, and would take the keyboard with it.
    Send(WM_NEXTDLGCTL, m_list.Handle(), TRUE);
    ShowServers();
}
