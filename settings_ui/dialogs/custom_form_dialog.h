// Adds or edits one of the user's paper forms.
#pragma once

#include "driver/settings/paper_forms.h"
#include "resources/paper/ids.h"
#include "settings_ui/dialogs/settings_dialog.h"

class CCustomFormDialog : public CSettingsDialog
{
public:
    // `formIndex` is that of the form being edited; a new form has none.
    CCustomFormDialog(const CUiLanguage* language, ParamRef profile, const PaperFormRecord& form,
                      std::optional<uint32_t> formIndex);

    // As the user left it, after OK.
    const PaperFormRecord& Form() const { return m_form; }

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    bool OnOk() override;
    NumericFields GetNumericFields() override { return m_numericFields; }

private:
    FormUnit ChosenUnit() const;
    void ShowUnit();
    bool IsNameTaken(const CStrBufW& name) const;
    int32_t LengthToStore(int32_t entered, int32_t shownAtFirst, int32_t stored) const;

    ParamRef m_profile;
    PaperFormRecord m_form;
    std::optional<uint32_t> m_formIndex;
    CNumEdit m_width;
    CNumEdit m_height;
    const NumericFieldRow m_numericFields[2] = {{IDC_FORM_WIDTH, m_width}, {IDC_FORM_HEIGHT, m_height}};
};
