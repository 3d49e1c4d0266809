// The page that lists the user's own paper forms. Every change reaches the tree at once.
#include "driver/devmode/paper_size.h"
#include "settings_ui/dialogs/custom_form_dialog.h"
#include "settings_ui/page/questions.h"
#include "settings_ui/page/report_list.h"
#include "settings_ui/pages/factories.h"
#include "settings_ui/previews/paper_layout.h"

namespace
{

constexpr const wchar_t* kColumnTitles[] = {L"Form Name", L"Size (mm)", L"Size (inch)"};
constexpr int kNameColumn = 0;
constexpr int kMillimetreColumn = 1;

CStrBufW FormCellText(const PaperFormRecord& form, int column)
{
    if (column == kNameColumn)
        return form.name;
    const double unitsPerInch = form.unit == FormUnit::ThousandthInch ? kThousandthsPerInch : kTenthMillimetresPerInch;
    const double shownPerInch = column == kMillimetreColumn ? kTenthMillimetresPerInch / 10.0 : 1;
    const auto shown = [&](int32_t length) { return static_cast<uint32_t>(length) * shownPerInch / unitsPerInch; };
    return FormatText(column == kMillimetreColumn ? L"%.1f x %.1f" : L"%.3f x %.3f", shown(form.width),
                      shown(form.height));
}

void StoreForm(ParamRef item, const PaperFormRecord& form)
{
    item.SetString(L"Name", form.name);
    item.SetInt(L"Width", form.width);
    item.SetInt(L"Height", form.height);
    item.SetInt(L"Unit", ToUnderlying(form.unit));
}

class CCustomFormsPage : public CSettingsPage
{
public:
    using CSettingsPage::CSettingsPage;

    void OnShow() override { LoadControls(); }

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void FillLists() override { m_list.SetColumnTitles(kColumnTitles, Language()); }
    void LoadControls() override { m_list.SetRowCount(GetCustomFormCount(Settings(), FormCount::CustomOnly)); }

    ParamRef Forms() const { return Settings().Find(L"CustomForms"); }
    void AddForm();
    void EditForm(int row);
    void RemoveForm(int row);
    void FollowRemoval(uint32_t removed, uint32_t paperForm) const;

    CReportList m_list;
};

MessageResult CCustomFormsPage::ProcessWindowMessage(const Message& message)
{
    const auto cellText = [this](int row, int column) { return FormCellText(GetCustomForm(Settings(), row), column); };
    if (m_list.SupplyText(message, cellText))
        return 0;

    if (message.IsCommand(IDC_FORMS_ADD))
        AddForm();
    else if (message.IsCommand(IDC_FORMS_EDIT) ||
             (message.IsNotification(IDC_FORMS_LIST, NM_DBLCLK) && message.As<NMITEMACTIVATE>().iItem >= 0))
        EditForm(m_list.SelectedRow());
    else if (message.IsCommand(IDC_FORMS_REMOVE))
        RemoveForm(m_list.SelectedRow());
    else
        return CSettingsPage::ProcessWindowMessage(message);
    LoadControls();
    return 0;
}

void CCustomFormsPage::OnInitDialog()
{
    m_list.Attach(Item(IDC_FORMS_LIST), LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    const int width = WidthOf(m_list.ClientRect());
    const int rest = width - width / 2;
    m_list.AddColumn(width / 2);
    m_list.AddColumn(rest / 2, LVCFMT_CENTER);
    m_list.AddColumn(rest - rest / 2, LVCFMT_CENTER);
}

void CCustomFormsPage::AddForm()
{
    if (GetCustomFormCount(Settings(), FormCount::CustomOnly) >= kMaxCustomForms)
    {
        SimpleBeep();
        return;
    }
    PaperFormRecord form = GetPaperForm(Settings(), kA4FormIndex);
    StrCopyNW(form.name, Translate(L"User Form"));
    CCustomFormDialog dialog(Language(), Settings(), form, std::nullopt);
    if (dialog.Run())
        StoreForm(Forms().AddItem(), dialog.Form());
}

void CCustomFormsPage::EditForm(int row)
{
    if (row == CReportList::kNoRow)
        return;
    CCustomFormDialog dialog(Language(), Settings(), GetCustomForm(Settings(), row), kBuiltInFormCount + row);
    if (dialog.Run())
        StoreForm(Forms().GetItem(row), dialog.Form());
}

void CCustomFormsPage::RemoveForm(int row)
{
    if (row == CReportList::kNoRow || !ConfirmDeletion(*this))
        return;
    const uint32_t paperForm = GetFormIndexFromDevmode(Settings(), &Object().devmode.publicPart);
    if (Forms().RemoveItem(row))
        FollowRemoval(kBuiltInFormCount + row, paperForm);
}

// Paper and sheet name their forms by number, and the later forms have just moved down by one.
void CCustomFormsPage::FollowRemoval(uint32_t removed, uint32_t paperForm) const
{
    const int32_t sheetForm = Settings().GetInt(kSheetSizeKey);
    if (std::cmp_greater_equal(sheetForm, removed))
        Settings().SetInt(kSheetSizeKey, std::cmp_equal(sheetForm, removed) ? kAutoSheetSize : sheetForm - 1);

    if (paperForm < removed || paperForm >= kUserSizeFormIndex)
        return;
    const PaperFormRecord form = GetPaperForm(Settings(), paperForm == removed ? kA4FormIndex : paperForm - 1);
    DEVMODEW& devmode = Object().devmode.publicPart;
    devmode.dmPaperSize = static_cast<short>(form.code);
    SetPublicPaperSize(devmode, form.Size());
    StrCopyNW(devmode.dmFormName, form.name);
}

} // namespace

Owned<CSettingsPage> CreateCustomFormsPage(const PageSite& site)
{
    return MakeOwned<CCustomFormsPage>(site);
}
