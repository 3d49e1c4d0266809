#include "settings_ui/page/settings_page.h"

#include "driver/settings/user_manual.h"
#include "settings_ui/frame/settings_sheet.h"
#include "ui/helpers/message_box.h"

CSettingsPage::CSettingsPage(const PageSite& site, Bindings bindings)
    : CDialogImpl(site.info.dialogId), m_object(site.object), m_info(site.info), m_bindings(bindings)
{
}

void CSettingsPage::Reload()
{
    LoadControls();
    UpdateEnableStates();
}

void CSettingsPage::OnLanguageChanged()
{
    FillLists();
}

bool CSettingsPage::Save()
{
    BoundControls().Save();
    return true;
}

void CSettingsPage::NotifySheetModified() const
{
    if (!IsLoading())
        Sheet().Parent().Send(PSM_CHANGED, Sheet().Handle());
}

const CUiLanguage* CSettingsPage::Language() const
{
    return &Sheet().Language();
}

int CSettingsPage::ShowMessage(const wchar_t* text, UINT flags) const
{
    return ShowProductMessageBox(Handle(), text, flags, Language());
}

MessageResult CSettingsPage::ProcessWindowMessage(const Message& message)
{
    if (message.id == WM_INITDIALOG)
    {
        Initialise();
        return TRUE;
    }
    if (message.id == WM_HELP)
    {
        ShowHelpTopic(Handle(), m_info.helpTopic);
        return TRUE;
    }
    if (IsEditLosingFocus(message))
    {
        BoundControls().ValidateNumber(message.CommandId());
        ValidateNumericField(*this, GetNumericFields(), message.CommandId());
        return 0;
    }
    if (!IsLoading() && BoundControls().OnChange(message))
    {
        OnBoundControlChanged(message.CommandId());
        return 0;
    }
    if (const MessageResult result = ForwardUpDownStep(message))
        return result;
    return ReflectNotifications(message);
}

void CSettingsPage::FillLists()
{
    BoundControls().FillLists(Language());
}

void CSettingsPage::LoadControls()
{
    BoundControls().Load();
}

void CSettingsPage::OnBoundControlChanged(int)
{
    UpdateEnableStates();
    NotifySheetModified();
}

bool CSettingsPage::IsChoiceOfStoredEntry(const Message& message) const
{
    return std::ranges::any_of(m_bindings, [&](const Binding& binding) {
        return binding.kind == Binding::Kind::List && message.IsCommand(binding.controlId, CBN_SELCHANGE) &&
               Combo(binding.controlId).SelectionOrFirst() == Settings().GetInt(binding.key);
    });
}

void CSettingsPage::FollowPdfVersion()
{
    const auto loading = Loading();
    OnShow();
}

void CSettingsPage::ResetToDefaults(ParamRef::Path group)
{
    {
        const auto loading = Loading();
        Settings().Find(group).ResetToDefault();
        Reload();
    }
    NotifySheetModified();
}

void CSettingsPage::Initialise()
{
    CTheme::EnableDialogTexture(Handle(), ETDT_ENABLETAB);
    TranslateWindow(Language(), Handle());
    OnInitDialog();
    FillLists();
    LoadControls();
    UpdateEnableStates();
    FinishFirstLoad();
}
