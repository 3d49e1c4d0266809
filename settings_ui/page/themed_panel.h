// The base of the panels that a page embeds: a child dialog through which the themed background of the page shows.
#pragma once

#include "settings_ui/page/settings_page.h"
#include "ui/drawing/theme.h"

class CThemedPanel : public CDialogImpl, public CLoadingFlag
{
public:
    // Binding keys are paths from the root of the tree.
    CThemedPanel(CSettingsPage& page, int templateId, Bindings bindings = {});

    // Creates the window, hidden, at the top-left corner of a control of the page and after it in the tab order.
    bool CreateAt(int placeholderId);

    // These three deal with the bindings, unless a panel overrides them.
    virtual void Load();
    virtual void Save();
    virtual void OnLanguageChanged();

    virtual void Enable(bool /*enable*/) {}
    virtual void UpdateEnableState() {}

    // For the page, with the loading flag set: Load and UpdateEnableState; the template's texts and OnLanguageChanged.
    void Reload();
    void Retranslate();

protected:
    // A panel handles its own messages first, and ends in this.
    MessageResult ProcessWindowMessage(const Message& message) override;

    // WM_INITDIALOG translates the window, fills the bound lists, calls this, and ends in Reload.
    virtual void OnInitDialog() {}

    // The user changed a bound control: UpdateEnableState, then the page's NotifySheetModified.
    virtual void OnBoundControlChanged(int controlId);

    CSettingsPage& Page() const { return m_page; }
    ParamRef Settings() const { return m_page.Settings(); }
    CComboBox Combo(int id) const { return Item(id); }

private:
    CBoundControls BoundControls() const { return {*this, Settings(), m_bindings}; }
    MessageResult DrawThemedBackground(const Message& message) const;

    CSettingsPage& m_page;
    Bindings m_bindings;
    CTheme m_theme;
};

// For WM_CTLCOLORSTATIC and WM_CTLCOLORBTN, which read-only and disabled edits send too.
bool IsButtonOrStatic(CWindow control);

// The answer to those messages for a control whose background has been drawn.
LRESULT KeepDrawnBackground(HDC dc);
