/*
 * Binds the controls of the two permission panels to their settings and decides whether they show
 * the stored values or every permission as granted. The Security page hands a SecurityState to
 * SetState, which enables the controls, reloads them and, where there is no owner password, may
 * paint the granted state over them. Save looks at the state kept from that call, so the painted
 * values stay out of the settings.
 */
#include "settings_ui/pages/security/permission_panels.h"

#include "resources/security/ids.h"

namespace
{

constexpr Binding kBindings40[] = {
    BindCheck(IDC_PERMS40_PRINTING, L"Security.Perms40.AllowPrinting", Write::Both),
    BindCheck(IDC_PERMS40_CHANGING, L"Security.Perms40.AllowChanging", Write::Both),
    BindCheck(IDC_PERMS40_COPYING, L"Security.Perms40.AllowCopying", Write::Both),
    BindCheck(IDC_PERMS40_COMMENTS, L"Security.Perms40.AllowComments", Write::Both),
};

// Both lists end with the entry that permits most.
constexpr const wchar_t* kChanges[] = {
    L"None ",
    L"Only Document Assembly",
    L"Only Form Field Fill-in or Signing",
    L"Comment Authoring, Form Field Fill-in or Signing",
    L"General Editing, Comment and Form Field Authoring",
};
constexpr const wchar_t* kPrinting[] = {L"Not Allowed", L"Low Resolution", L"Fully Allowed"};

// The two lists have names of their own because Load and ShowEverythingGranted walk them apart
// from the check boxes.
constexpr Binding kChangesList = BindList(IDC_PERMS128_CHANGES, L"Security.Perms128.Changes", kChanges, Write::Both);
constexpr Binding kPrintingList =
    BindList(IDC_PERMS128_PRINTING, L"Security.Perms128.Printing", kPrinting, Write::Both);

constexpr Binding kBindings128[] = {
    BindCheck(IDC_PERMS128_CONTENT_ACCESS, L"Security.Perms128.ContentAccess", Write::Both),
    BindCheck(IDC_PERMS128_COPYING, L"Security.Perms128.AllowCopying", Write::Both),
    kChangesList,
    kPrintingList,
    BindCheck(IDC_PERMS128_ENCRYPT_METADATA, L"Security.Perms128.EncryptMeta", Write::Both),
};

} // namespace

void CPermissionsPanel::SetState(const SecurityState& state)
{
    // Lasts to the end of the function, so it also covers ShowEverythingGranted, whose ticks and
    // selections are not the user's.
    const auto loading = Loading();
    // Has to precede Enable: the 128-bit panel reads State() there for its metadata box.
    m_state = state;
    Enable(state.Encrypts() && state.hasOwnerPassword);
    Load();
    if (!state.hasOwnerPassword && !state.isPdfA)
        ShowEverythingGranted();
}

void CPermissionsPanel::Save()
{
    // Without an owner password the controls may show the painted state, so the stored permissions
    // are left as they are.
    if (m_state.hasOwnerPassword && Exists())
        CThemedPanel::Save();
}

CPermissions40Panel::CPermissions40Panel(CSettingsPage& page) : CPermissionsPanel(page, IDD_PERMS40, kBindings40) {}

void CPermissions40Panel::Enable(bool enable)
{
    for (const Binding& binding : kBindings40)
        Item(binding.controlId).Enable(enable);
}

void CPermissions40Panel::ShowEverythingGranted()
{
    for (const Binding& binding : kBindings40)
        Item(binding.controlId).SetChecked(true);
}

CPermissions128Panel::CPermissions128Panel(CSettingsPage& page) : CPermissionsPanel(page, IDD_PERMS128, kBindings128) {}

void CPermissions128Panel::Load()
{
    CPermissionsPanel::Load();
    // The stored number is the index of the entry, so 2 selects "Fully Allowed" in the printing
    // list. An entry moved within its array would change the meaning of stored settings.
    for (const Binding& list : {kChangesList, kPrintingList})
        Combo(list.controlId).SelectOrNone(Settings().GetInt(list.key));
}

void CPermissions128Panel::Enable(bool enable)
{
    EnableItems({IDC_PERMS128_CONTENT_ACCESS, IDC_PERMS128_COPYING, IDC_PERMS128_CHANGES_LABEL, IDC_PERMS128_CHANGES,
                 IDC_PERMS128_PRINTING_LABEL, IDC_PERMS128_PRINTING},
                enable);

    // This is no permission: it matters with an open password alone, too.
    EnableItems({IDC_PERMS128_ENCRYPT_METADATA}, State().Encrypts());
}

void CPermissions128Panel::ShowEverythingGranted()
{
    // The metadata box is left out, as it keeps its stored value whatever the passwords are.
    Item(IDC_PERMS128_CONTENT_ACCESS).SetChecked(true);
    Item(IDC_PERMS128_COPYING).SetChecked(true);
    // The last entry permits most: index 4 of the five changes, index 2 of the three printing
    // entries.
    for (const Binding& list : {kChangesList, kPrintingList})
        Combo(list.controlId).Select(static_cast<int>(list.texts.size()) - 1);
}
