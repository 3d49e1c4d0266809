// The base of the modal dialogs that the settings pages open. Like a page, a dialog that edits settings declares the
// bindings of its plain controls, and its own code deals with the rest.
#pragma once

#include "settings_ui/page/bindings.h"
#include "settings_ui/page/loading_flag.h"
#include "ui/window/dialog.h"

class CSettingsDialog : public CDialogImpl, public CLoadingFlag
{
public:
    // Binding keys are paths from Settings().
    CSettingsDialog(int templateId, const CUiLanguage* language, Bindings bindings = {})
        : CDialogImpl(templateId), m_language(language), m_bindings(bindings)
    {
    }

    // Runs the dialog over the active window. True when the user accepted it.
    bool Run() { return DoModal() == IDOK; }

    const CUiLanguage* Language() const { return m_language; }
    const wchar_t* Translate(const wchar_t* text) const { return ::Translate(m_language, text); }

    // ShowProductMessageBox over this dialog.
    int ShowMessage(const wchar_t* text, UINT flags) const;

protected:
    // A dialog handles its own messages first, and ends in this: OK and Cancel, numeric fields, bound controls, the
    // steps of up-downs, and the reflection of notifications.
    MessageResult ProcessWindowMessage(const Message& message) override;

    // The settings that the bindings show; a dialog with bindings gives them.
    virtual ParamRef Settings() const { return {}; }

    // The window is translated and centred already, and the loading flag is set. The bound lists are filled and the
    // bound controls loaded after it.
    virtual void OnInitDialog() {}

    // The user changed a bound control, and its key has been written if that was due.
    virtual void OnBoundControlChanged(int /*controlId*/) {}

    // False keeps the dialog open. Otherwise the bindings are saved.
    virtual bool OnOk() { return true; }

    virtual NumericFields GetNumericFields() { return {}; }

    CComboBox Combo(int id) const { return Item(id); }

private:
    CBoundControls BoundControls() const { return {*this, Settings(), m_bindings}; }

    const CUiLanguage* m_language;
    Bindings m_bindings;
};
