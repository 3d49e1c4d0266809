#include "settings_ui/dialogs/add_profile_dialog.h"

#include "resources/profiles/ids.h"
#include "settings_ui/page/questions.h"
#include "ui/helpers/dialog_items.h"

namespace
{

constexpr int kLongestName = 64;
constexpr int kLongestComment = 4096;

} // namespace

CAddProfileDialog::CAddProfileDialog(const CUiLanguage* language, const ProfileList& profiles, int32_t editIndex)
    : CSettingsDialog(IDD_ADD_PROFILE, language), m_profiles(profiles), m_editIndex(editIndex)
{
}

void CAddProfileDialog::OnInitDialog()
{
    const ProfileRecord* edited = m_editIndex == kNewProfile ? nullptr : &m_profiles[m_editIndex];
    Item(IDC_ADD_PROFILE_NAME).Send(EM_LIMITTEXT, kLongestName);
    Item(IDC_ADD_PROFILE_NAME).SetText(edited ? edited->name.Text() : Translate(L"New Profile"));
    Item(IDC_ADD_PROFILE_COMMENT).Send(EM_LIMITTEXT, kLongestComment);
    Item(IDC_ADD_PROFILE_COMMENT).SetText(edited ? edited->comment.Text() : L"");
}

bool CAddProfileDialog::OnOk()
{
    m_name = GetDlgItemTextTrimmedW(Handle(), IDC_ADD_PROFILE_NAME);
    m_comment = GetDlgItemTextTrimmedW(Handle(), IDC_ADD_PROFILE_COMMENT);
    if (AcceptName())
        return true;
    Send(WM_NEXTDLGCTL, Item(IDC_ADD_PROFILE_NAME), TRUE);
    return false;
}

bool CAddProfileDialog::AcceptName() const
{
    if (m_name.IsEmpty() || !IsStorableProfileName(m_name))
    {
        ShowMessage(m_name.IsEmpty() ? L"Profile's name cannot be empty!"
                                     : L"Profile's name cannot contain a backslash!",
                    MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return FindProfileByName(m_profiles, m_name, m_editIndex) < 0 ||
           Confirm(*this, L"Profile with specified name already exists! Do you want to overwrite this profile?");
}
