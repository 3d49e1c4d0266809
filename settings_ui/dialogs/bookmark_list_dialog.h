// Lists the stored bookmark templates, to choose one to load or a name to save under. Removing one takes effect at
// once, whichever way the dialog ends.
#pragma once

#include "driver/settings/tree/param_tree.h"
#include "settings_ui/dialogs/settings_dialog.h"

class CBookmarkListDialog : public CSettingsDialog
{
public:
    enum class Mode
    {
        Load,
        Save,
    };

    CBookmarkListDialog(const CUiLanguage* language, Mode mode, ParamRef templates, const CStrBufW& presetName);

    // After OK. The template is null when the name is a new one.
    const CStrBufW& Name() const { return m_name; }
    ParamRef ChosenTemplate() const;

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    bool OnOk() override;

private:
    int Selection() const;
    void ShowSelectedName() const;
    void RemoveSelection();

    Mode m_mode;
    ParamRef m_templates; // the list box mirrors its items
    CStrBufW m_name;
};
