#include "settings_ui/dialogs/bookmark_list_dialog.h"

#include "resources/bookmarks/ids.h"
#include "settings_ui/page/questions.h"
#include "settings_ui/pages/bookmarks/bookmark_template.h"

CBookmarkListDialog::CBookmarkListDialog(const CUiLanguage* language, Mode mode, ParamRef templates,
                                         const CStrBufW& presetName)
    : CSettingsDialog(IDD_BOOKMARK_LIST, language), m_mode(mode), m_templates(templates), m_name(presetName)
{
}

ParamRef CBookmarkListDialog::ChosenTemplate() const
{
    const std::optional<uint32_t> index = FindBookmarkTemplate(m_templates, m_name.Text());
    return index ? m_templates.GetItem(*index) : ParamRef();
}

MessageResult CBookmarkListDialog::ProcessWindowMessage(const Message& message)
{
    if (message.IsCommand(IDC_BOOKMARK_LIST_REMOVE))
        RemoveSelection();
    else if (message.IsCommand(IDC_BOOKMARK_LIST_TEMPLATES, LBN_SELCHANGE) && Selection() != LB_ERR)
        ShowSelectedName();
    else
        return CSettingsDialog::ProcessWindowMessage(message);
    return 0;
}

void CBookmarkListDialog::OnInitDialog()
{
    Item(IDC_BOOKMARK_LIST_NAME).SetText(m_name.Text());
    Item(IDC_BOOKMARK_LIST_NAME).Send(EM_SETREADONLY, m_mode == Mode::Load);
    for (const ParamRef stored : m_templates.Items())
        Item(IDC_BOOKMARK_LIST_TEMPLATES).Send(LB_ADDSTRING, 0, stored.GetString(L"Name"));
}

bool CBookmarkListDialog::OnOk()
{
    m_name = Item(IDC_BOOKMARK_LIST_NAME).Text();
    if (m_name.IsEmpty() || (m_mode == Mode::Load && !ChosenTemplate()))
    {
        SimpleBeep();
        return false;
    }
    return m_mode == Mode::Load || !ChosenTemplate() ||
           Confirm(*this, L"Item with specified name already exists. Do you want to replace existing item?");
}

int CBookmarkListDialog::Selection() const
{
    return static_cast<int>(Item(IDC_BOOKMARK_LIST_TEMPLATES).Send(LB_GETCURSEL));
}

// Empty without a selection.
void CBookmarkListDialog::ShowSelectedName() const
{
    Item(IDC_BOOKMARK_LIST_NAME).SetText(m_templates.GetItem(Selection()).GetString(L"Name"));
}

void CBookmarkListDialog::RemoveSelection()
{
    const int index = Selection();
    if (index == LB_ERR || !ConfirmDeletion(*this))
        return;
    m_templates.RemoveItem(index);
    const CWindow list = Item(IDC_BOOKMARK_LIST_TEMPLATES);
    const auto remaining = static_cast<int>(list.Send(LB_DELETESTRING, index));
    list.Send(LB_SETCURSEL, std::min(index, remaining - 1));
    ShowSelectedName();
}
