/*
 * Lets the user choose passwords, encryption level, permissions, signature and time stamp server
 * of a document. The check boxes and the server go into the settings as soon as they change, and
 * State and UpdateEnableStates read them back from there to enable the controls and feed the two
 * permission panels. Password texts wait for Save, which checks them first and stops when they are
 * refused. The level is also written at Save, or earlier when a choice switches the visible panel.
 */
#include "resources/security/ids.h"
#include "settings_ui/dialogs/signature_dialog.h"
#include "settings_ui/dialogs/tsa_server_list_dialog.h"
#include "settings_ui/pages/factories.h"
#include "settings_ui/pages/security/permission_panels.h"

namespace
{

constexpr wchar_t kEnabledKey[] = L"Security.Enabled";
constexpr wchar_t kHasUserPasswordKey[] = L"Security.HasUserPassword";
constexpr wchar_t kUserPasswordKey[] = L"Security.UserPassword";
constexpr wchar_t kHasOwnerPasswordKey[] = L"Security.HasOwnerPassword";
constexpr wchar_t kOwnerPasswordKey[] = L"Security.OwnerPassword";
constexpr wchar_t kLevelKey[] = L"Security.Type";
constexpr wchar_t kSignKey[] = L"DigiSig.Enabled";
constexpr wchar_t kTimeStampKey[] = L"TimeStamp.Enable";
constexpr wchar_t kServerNameKey[] = L"TimeStamp.ServerName";

// Index in kLevels. The setting stores that index, so the order of the entries is part of the
// stored format.
constexpr int k40BitLevel = 0;
constexpr const wchar_t* kLevels[] = {
    L"40-bit RC4 (Acrobat 3.0 and later)",
    L"128-bit RC4 (Acrobat 5.0 and later)",
    L"128-bit AES (Acrobat 7.0 and later)",
    L"256-bit AES (Acrobat 9.0 and later)",
};

// State and UpdateEnableStates look at the settings and not at the boxes, so a click must be
// stored before the controls are refreshed.
constexpr Binding kBindings[] = {
    BindCheck(IDC_SECURITY_ENABLED, kEnabledKey, Write::AtOnce),
    BindCheck(IDC_SECURITY_HAS_USER_PASSWORD, kHasUserPasswordKey, Write::AtOnce),
    BindCheck(IDC_SECURITY_HAS_OWNER_PASSWORD, kHasOwnerPasswordKey, Write::AtOnce),
    BindCheck(IDC_SECURITY_SIGN, kSignKey, Write::AtOnce),
    BindCheck(IDC_SECURITY_TIME_STAMP, kTimeStampKey, Write::AtOnce),
};

struct Refusal
{
    const wchar_t* message;
    int fieldId = 0; // 0 leaves the focus where it is
};

// Returns the first objection, or nothing when the passwords can be used. A text whose box is not
// ticked is ignored: a leftover user password "abc" does not matter while only the owner password
// is required.
std::optional<Refusal> CheckPasswords(ParamRef settings)
{
    const bool hasUser = settings.GetBool(kHasUserPasswordKey);
    const bool hasOwner = settings.GetBool(kHasOwnerPasswordKey);
    const std::wstring_view user = settings.GetString(kUserPasswordKey);
    const std::wstring_view owner = settings.GetString(kOwnerPasswordKey);
    if (hasUser && user.empty())
        return Refusal{L"Please either deselect 'Password Required to Open the Document' option or enter the password.",
                       IDC_SECURITY_USER_PASSWORD};
    // No single field is at fault here, so the focus stays where it is.
    if (!hasUser && !hasOwner)
        return Refusal{L"Either a Document open password or Permissions password should be specified."};
    if (hasOwner && owner.empty())
        return Refusal{L"Please either deselect 'Password Required to Change Permissions and/or Password' option or "
                       L"enter the password.",
                       IDC_SECURITY_OWNER_PASSWORD};
    // Both texts are known to be filled by now. The comparison is exact, so "abc" and "Abc" count
    // as different.
    if (hasUser && hasOwner && user == owner)
        return Refusal{L"The passwords to document open and permissions cannot be the same. Please enter different "
                       L"password in one of passwords fields.",
                       IDC_SECURITY_USER_PASSWORD};
    return std::nullopt;
}

// A job carries a copy of its server, as the receiver does not read the list.
void CopyServerInto(ParamRef settings, const TimeStampServer& server)
{
    settings.SetString(kServerNameKey, server.name.View());
    settings.SetString(L"TimeStamp.ServerURL", server.url.View());
    settings.SetString(L"TimeStamp.ServerLogin", server.login.View());
    settings.SetString(L"TimeStamp.ServerPassword", server.password.View());
    settings.SetBool(L"TimeStamp.RequireAuth", server.requireAuth);
}

class CSecurityPage : public CSettingsPage
{
public:
    // The servers are loaded before the dialog exists, since OnInitDialog fills the combo box from
    // them.
    explicit CSecurityPage(const PageSite& site) : CSettingsPage(site, kBindings) { LoadTimeStampServers(m_servers); }

    void OnShow() override;
    void OnLanguageChanged() override;
    bool Save() override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void FillLists() override;
    void LoadControls() override;
    void UpdateEnableStates() override;

    SecurityState State() const;
    // Looks the server up by its stored name; a negative result means that the list has no such
    // server.
    int ChosenServer() const { return FindTimeStampServer(Settings().GetString(kServerNameKey), m_servers); }
    void FillServerList() const;
    void ShowPanelOf(int level);
    bool SavePasswords() const;
    void OnLevelChosen();
    void OnServerChosen();
    void EditSignature() const;
    void EditServers();

    CPermissions40Panel m_panel40{*this};
    CPermissions128Panel m_panel128{*this};
    // Which panel is visible. OnLevelChosen compares a new level with it to see whether the panels
    // must change places.
    bool m_shows40BitPanel = false;
    TimeStampServerList m_servers;
};

void CSecurityPage::OnShow()
{
    // PDF/A is not chosen on this page, so it is asked for again whenever the page appears. The
    // box then shows unticked for PDF/A, while the stored choice stays and returns once PDF/A is
    // off.
    Item(IDC_SECURITY_ENABLED).SetChecked(State().Encrypts());
    UpdateEnableStates();
}

void CSecurityPage::OnLanguageChanged()
{
    FillLists();
    m_panel40.Retranslate();
    m_panel128.Retranslate();
}

bool CSecurityPage::Save()
{
    // Without encryption the password fields are neither checked nor stored. A refusal returns
    // before the level and the permissions are written.
    if (State().Encrypts() && !SavePasswords())
        return false;
    Settings().SetInt(kLevelKey, Combo(IDC_SECURITY_LEVEL).SelectionOrFirst());
    // Both panels are saved, whichever is visible; each skips itself when there is no owner
    // password.
    m_panel40.Save();
    m_panel128.Save();
    return true;
}

MessageResult CSecurityPage::ProcessWindowMessage(const Message& message)
{
    if (message.IsCommand(IDC_SECURITY_SIGNATURE))
        EditSignature();
    else if (message.IsCommand(IDC_SECURITY_EDIT_SERVERS))
        EditServers();
    else if (!IsLoading() && message.IsCommand(IDC_SECURITY_LEVEL, CBN_SELCHANGE))
        OnLevelChosen();
    else if (!IsLoading() && message.IsCommand(IDC_SECURITY_SERVER, CBN_SELCHANGE))
        OnServerChosen();
    else
        return CSettingsPage::ProcessWindowMessage(message);
    return 0;
}

void CSecurityPage::OnInitDialog()
{
    // Both panels take the same place in the dialog; ShowPanelOf shows one and hides the other.
    m_panel128.CreateAt(IDC_SECURITY_PANEL_PLACE);
    m_panel40.CreateAt(IDC_SECURITY_PANEL_PLACE);
    FillServerList();
}

void CSecurityPage::FillLists()
{
    const CComboBox levels = Combo(IDC_SECURITY_LEVEL);
    // Read before the refill replaces the entries, so that a change of language keeps a level the
    // user has chosen but not saved.
    const int level = levels.Selection();
    levels.Refill(kLevels, Language());
    levels.SelectOrNone(level);
}

void CSecurityPage::LoadControls()
{
    CSettingsPage::LoadControls();
    Item(IDC_SECURITY_ENABLED).SetChecked(State().Encrypts());
    Item(IDC_SECURITY_USER_PASSWORD).SetText(Settings().GetString(kUserPasswordKey));
    Item(IDC_SECURITY_OWNER_PASSWORD).SetText(Settings().GetString(kOwnerPasswordKey));
    Combo(IDC_SECURITY_LEVEL).SelectOrNone(Settings().GetInt(kLevelKey));
    // Every level other than 0 gets the 128-bit panel, a stored number outside the list included.
    ShowPanelOf(Settings().GetInt(kLevelKey));
    Combo(IDC_SECURITY_SERVER).SelectOrNone(ChosenServer());
}

void CSecurityPage::UpdateEnableStates()
{
    const SecurityState state = State();
    EnableItems({IDC_SECURITY_ENABLED}, !state.isPdfA);
    EnableItems({IDC_SECURITY_PASSWORDS_GROUP, IDC_SECURITY_HAS_USER_PASSWORD, IDC_SECURITY_HAS_OWNER_PASSWORD,
                 IDC_SECURITY_PERMISSIONS_GROUP, IDC_SECURITY_LEVEL_LABEL, IDC_SECURITY_LEVEL},
                state.Encrypts());
    EnableItems({IDC_SECURITY_USER_PASSWORD_LABEL, IDC_SECURITY_USER_PASSWORD},
                state.Encrypts() && Settings().GetBool(kHasUserPasswordKey));
    EnableItems({IDC_SECURITY_OWNER_PASSWORD_LABEL, IDC_SECURITY_OWNER_PASSWORD},
                state.Encrypts() && state.hasOwnerPassword);
    // Comes after the flags have been stored, as each panel reloads itself and shows either stored
    // or granted permissions according to this state.
    m_panel40.SetState(state);
    m_panel128.SetState(state);

    // Signing does not depend on encryption, so it stays available for PDF/A. The server controls
    // need both the signature and the time stamp.
    const bool signs = Settings().GetBool(kSignKey);
    EnableItems({IDC_SECURITY_SIGNATURE, IDC_SECURITY_TIME_STAMP}, signs);
    EnableItems({IDC_SECURITY_SERVER, IDC_SECURITY_EDIT_SERVERS}, signs && Settings().GetBool(kTimeStampKey));
}

SecurityState CSecurityPage::State() const
{
    return {.enabled = Settings().GetBool(kEnabledKey),
            .isPdfA = IsPdfA(),
            .hasOwnerPassword = Settings().GetBool(kHasOwnerPasswordKey)};
}

void CSecurityPage::FillServerList() const
{
    const CComboBox list = Combo(IDC_SECURITY_SERVER);
    list.Clear();
    // Entries are added in the order of m_servers, because OnServerChosen and ChosenServer use the
    // index in one as the index in the other.
    for (const TimeStampServer* server : m_servers)
        list.Add(server->name.Text());
    list.SelectOrNone(ChosenServer());
}

void CSecurityPage::ShowPanelOf(int level)
{
    m_shows40BitPanel = level == k40BitLevel;
    m_panel40.Show(m_shows40BitPanel);
    m_panel128.Show(!m_shows40BitPanel);
}

bool CSecurityPage::SavePasswords() const
{
    // CheckPasswords reads the settings, so the texts must be stored before it runs. A refused
    // pair therefore remains in the settings while the page stays open for correction.
    Settings().SetString(kUserPasswordKey, GetDlgItemString(IDC_SECURITY_USER_PASSWORD).View());
    Settings().SetString(kOwnerPasswordKey, GetDlgItemString(IDC_SECURITY_OWNER_PASSWORD).View());
    const std::optional<Refusal> refusal = CheckPasswords(Settings());
    if (!refusal)
        return true;
    ShowMessage(refusal->message, MB_ICONERROR | MB_OK);
    if (refusal->fieldId != 0)
        Item(refusal->fieldId).Focus();
    return false;
}

// A change among the levels that share a panel waits for Save.
void CSecurityPage::OnLevelChosen()
{
    const int level = Combo(IDC_SECURITY_LEVEL).Selection();
    // Going from level 2 to 3 returns here, as both use the 128-bit panel. Going from 1 to 0 makes
    // the left side true while m_shows40BitPanel is false, so the panels are switched. A negative
    // level means that nothing is selected.
    if (level < 0 || (level == k40BitLevel) == m_shows40BitPanel)
        return;
    ShowPanelOf(level);
    Settings().SetInt(kLevelKey, level);
    NotifySheetModified();
}

void CSecurityPage::OnServerChosen()
{
    // With no selection, -1 turns into the largest uint32_t, fails the test against Count and
    // takes the branch that clears the server.
    const auto index = static_cast<uint32_t>(Combo(IDC_SECURITY_SERVER).Selection());
    if (index < m_servers.Count())
    {
        CopyServerInto(Settings(), m_servers[index]);
    }
    else
    {
        // An empty server overwrites the whole copy, login and password included. The time stamp
        // is then switched off in both the settings and the box, as the box does not follow the
        // setting by itself.
        CopyServerInto(Settings(), {});
        Settings().SetBool(kTimeStampKey, false);
        Item(IDC_SECURITY_TIME_STAMP).SetChecked(false);
        UpdateEnableStates();
    }
    NotifySheetModified();
}

void CSecurityPage::EditSignature() const
{
    if (CSignatureDialog(Language()).Edit(*this, Settings().Find(L"DigiSig")))
        NotifySheetModified();
}

void CSecurityPage::EditServers()
{
    if (CTsaServerListDialog(Language()).DoModal(*this) != IDOK)
        return;
    // The dialog may have added, changed or removed servers, so the list is read anew before the
    // combo box is filled from it.
    m_servers.Clear();
    LoadTimeStampServers(m_servers);
    FillServerList();
    // The chosen server may have kept its name but got another address or login, so its copy is
    // renewed. If the name is gone, the combo box shows no selection and the copy stays as it was.
    if (const int chosen = ChosenServer(); chosen >= 0)
        CopyServerInto(Settings(), m_servers[chosen]);
    NotifySheetModified();
}

} // namespace

Owned<CSettingsPage> CreateSecurityPage(const PageSite& site)
{
    return MakeOwned<CSecurityPage>(site);
}
