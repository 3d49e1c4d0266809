// The base of the settings pages: a child dialog that the frame creates when the page is first chosen. Left to itself
// it translates the dialog, loads and saves the page's bindings, and reports their changes. See settings_ui/README.md.
#pragma once

#include "settings_ui/drv_ui_object.h"
#include "settings_ui/page/bindings.h"
#include "settings_ui/page/loading_flag.h"
#include "ui/window/dialog.h"

struct SettingsPageInfo;

// What the frame gives to each page.
struct PageSite
{
    CDrvUiObject& object;
    const SettingsPageInfo& info;
};

class CSettingsPage : public CDialogImpl, public CLoadingFlag
{
public:
    // Binding keys are paths from the root of the tree.
    explicit CSettingsPage(const PageSite& site, Bindings bindings = {});

    const SettingsPageInfo& Info() const { return m_info; }

    // The frame calls these five only while the page has a window, and all but Save with the loading flag set.
    virtual void OnFirstCreate() {}
    virtual void OnShow() {}

    // After a profile was applied: LoadControls, then UpdateEnableStates.
    virtual void Reload();

    // The template's texts are translated already. Runs FillLists.
    virtual void OnLanguageChanged();

    // False keeps the sheet open; the page has told the user why. Saves the bindings.
    virtual bool Save();

    // Enables the sheet's Apply button, unless the page is loading.
    void NotifySheetModified() const;

    CDrvUiObject& Object() const { return m_object; }
    CSettingsSheet& Sheet() const { return m_object.Sheet(); }
    ParamRef Settings() const { return m_object.Settings(); }
    bool IsPdfA() const { return m_object.IsPdfA(); }
    const CUiLanguage* Language() const;
    const wchar_t* Translate(const wchar_t* text) const { return Language()->Translate(text); }

    // ShowProductMessageBox over this page.
    int ShowMessage(const wchar_t* text, UINT flags) const;

protected:
    // A page handles its own messages first, and ends in this: help, numeric fields, bound controls, the steps of
    // up-downs, and the reflection of notifications.
    MessageResult ProcessWindowMessage(const Message& message) override;

    // WM_INITDIALOG translates the window and then runs, with the loading flag set: OnInitDialog, in which a page
    // attaches its controls; FillLists; LoadControls; UpdateEnableStates. The middle two deal with the bindings.
    virtual void OnInitDialog() {}
    virtual void FillLists();
    virtual void LoadControls();
    virtual void UpdateEnableStates() {}

    // The user changed a bound control, and its key is written if that was due: UpdateEnableStates, then
    // NotifySheetModified.
    virtual void OnBoundControlChanged(int controlId);

    // Those that are not bound.
    virtual NumericFields GetNumericFields() { return {}; }

    // True when the message reports that the user chose, in a bound list, the entry which its key holds already.
    bool IsChoiceOfStoredEntry(const Message& message) const;

    // For the Save of a page that shows values forced by PDF/A, which may have been chosen or given up since the page
    // was last seen: runs OnShow.
    void FollowPdfVersion();

    // For a "Default" button: resets a group of the tree, reloads the page and reports the change.
    void ResetToDefaults(ParamRef::Path group);

    CComboBox Combo(int id) const { return Item(id); }
    CStrBufW GetDlgItemString(int id) const { return Item(id).Text(); }

private:
    CBoundControls BoundControls() const { return {*this, Settings(), m_bindings}; }
    void Initialise();

    CDrvUiObject& m_object;
    const SettingsPageInfo& m_info;
    Bindings m_bindings;
};
