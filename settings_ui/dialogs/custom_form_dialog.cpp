#include "settings_ui/dialogs/custom_form_dialog.h"

#include "driver/registry/reg_key.h"
#include "settings_ui/previews/paper_layout.h"

CCustomFormDialog::CCustomFormDialog(const CUiLanguage* language, ParamRef profile, const PaperFormRecord& form,
                                     std::optional<uint32_t> formIndex)
    : CSettingsDialog(IDD_CUSTOM_FORM, language), m_profile(profile), m_form(form), m_formIndex(formIndex)
{
}

MessageResult CCustomFormDialog::ProcessWindowMessage(const Message& message)
{
    if (!message.IsCommand(IDC_FORM_INCH) && !message.IsCommand(IDC_FORM_MILLIMETRE))
        return CSettingsDialog::ProcessWindowMessage(message);
    ShowUnit();
    return 0;
}

void CCustomFormDialog::OnInitDialog()
{
    m_width.Attach(Handle(), IDC_FORM_WIDTH, IDC_FORM_WIDTH_SPIN);
    m_height.Attach(Handle(), IDC_FORM_HEIGHT, IDC_FORM_HEIGHT_SPIN);
    m_width.Init(kShortestPaperSide, kLongestPaperSide, m_form.Size().cx, kMillimetreScale);
    m_height.Init(kShortestPaperSide, kLongestPaperSide, m_form.Size().cy, kMillimetreScale);
    Item(m_form.unit == FormUnit::ThousandthInch ? IDC_FORM_INCH : IDC_FORM_MILLIMETRE).SetChecked(true);
    ShowUnit();

    Item(IDC_FORM_NAME).Send(EM_LIMITTEXT, PaperFormRecord::kNameSize - 1);
    Item(IDC_FORM_NAME).SetText(m_form.name);
}

// A name has to fit dmFormName.
bool CCustomFormDialog::OnOk()
{
    const CStrBufW name = StrBufMidW(Item(IDC_FORM_NAME).Text(), 0, CCHFORMNAME - 1);
    if (name.IsEmpty() || IsNameTaken(name))
    {
        ShowMessage(name.IsEmpty() ? L"You must specify name for your custom form."
                                   : L"Name of custom form must be unique.",
                    MB_OK | MB_ICONINFORMATION);
        return false;
    }

    const SIZE shownAtFirst = m_form.Size();
    StrCopyNW(m_form.name, name.Text());
    m_form.width = LengthToStore(m_width.GetValue(), shownAtFirst.cx, m_form.width);
    m_form.height = LengthToStore(m_height.GetValue(), shownAtFirst.cy, m_form.height);
    m_form.unit = ChosenUnit();
    return true;
}

FormUnit CCustomFormDialog::ChosenUnit() const
{
    return Item(IDC_FORM_INCH).IsChecked() ? FormUnit::ThousandthInch : FormUnit::TenthMillimetre;
}

void CCustomFormDialog::ShowUnit()
{
    const bool inches = ChosenUnit() == FormUnit::ThousandthInch;
    for (CNumEdit* edit : {&m_width, &m_height})
        edit->SetScale(inches ? kInchScale : kMillimetreScale);
    for (const int id : {IDC_FORM_WIDTH_RANGE, IDC_FORM_HEIGHT_RANGE})
        Item(id).SetText(inches ? L"(0.500, 200.000)" : L"(12.7, 5080.0)");
}

bool CCustomFormDialog::IsNameTaken(const CStrBufW& name) const
{
    for (uint32_t index = 0; index < GetCustomFormCount(m_profile, FormCount::WithBuiltIn); ++index)
    {
        // A damaged form, which the printer does not offer, still holds its name.
        const PaperFormRecord form = index < kBuiltInFormCount ? GetPaperForm(m_profile, index)
                                                               : GetCustomForm(m_profile, index - kBuiltInFormCount);
        if (index != m_formIndex && IsSameKeyName(name, form.name))
            return true;
    }
    return false;
}

// The edits are coarser than a thousandth of an inch, so an untouched length is not converted back.
int32_t CCustomFormDialog::LengthToStore(int32_t entered, int32_t shownAtFirst, int32_t stored) const
{
    if (ChosenUnit() == FormUnit::TenthMillimetre)
        return entered;
    if (m_form.unit == FormUnit::ThousandthInch && entered == shownAtFirst)
        return stored;
    return entered * kThousandthsPerInch / kTenthMillimetresPerInch;
}
