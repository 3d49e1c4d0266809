// The two panels of the Security page that show what an encrypted document permits: one for 40-bit keys, and one for
// all longer ones.
#pragma once

#include "settings_ui/page/themed_panel.h"

struct SecurityState
{
    bool enabled = false;
    bool isPdfA = false;
    bool hasOwnerPassword = false;

    bool Encrypts() const { return enabled && !isPdfA; }
};

class CPermissionsPanel : public CThemedPanel
{
public:
    using CThemedPanel::CThemedPanel;

    // Enables the controls and shows what applies. A document without a permissions password permits everything; that
    // is shown, and never stored.
    void SetState(const SecurityState& state);

    void Save() override;

protected:
    const SecurityState& State() const { return m_state; }

private:
    virtual void ShowEverythingGranted() = 0;

    SecurityState m_state;
};

class CPermissions40Panel : public CPermissionsPanel
{
public:
    explicit CPermissions40Panel(CSettingsPage& page);

private:
    void Enable(bool enable) override;
    void ShowEverythingGranted() override;
};

class CPermissions128Panel : public CPermissionsPanel
{
public:
    explicit CPermissions128Panel(CSettingsPage& page);

private:
    void Load() override;
    void Enable(bool enable) override;
    void ShowEverythingGranted() override;

    // Its changes are stored, but do not enable Apply.
    void OnBoundControlChanged(int) override {}
};
