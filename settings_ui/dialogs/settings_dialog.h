// The base of the modal dialogs that the settings pages open.
#pragma once

#include "settings_ui/page/combo_box.h"
#include "settings_ui/page/loading_flag.h"
#include "settings_ui/page/numeric_fields.h"
#include "ui/window/dialog.h"

class CSettingsDialog : public CDialogImpl, public CLoadingFlag
{
public:
    CSettingsDialog(int templateId, const CUiLanguage* language) : CDialogImpl(templateId), m_language(language) {}

    // Runs the dialog over the active window. True when the user accepted it.
    bool Run() { return DoModal() == IDOK; }

    const CUiLanguage* Language() const { return m_language; }
    const wchar_t* Translate(const wchar_t* text) const { return ::Translate(m_language, text); }

    // ShowProductMessageBox over this dialog.
    int ShowMessage(const wchar_t* text, UINT flags) const;

protected:
    // A dialog handles its own messages first, and ends in this: OK and Cancel, numeric fields, the steps of up-downs,
    // and the reflection of notifications.
    MessageResult ProcessWindowMessage(const Message& message) override;

    // The window is translated and centred already, and the loading flag is set.
    virtual void OnInitDialog() {}

    // False keeps the dialog open.
    virtual bool OnOk() { return true; }

    virtual NumericFields GetNumericFields() { return {}; }

    CComboBox Combo(int id) const { return Item(id); }

private:
    const CUiLanguage* m_language;
};
