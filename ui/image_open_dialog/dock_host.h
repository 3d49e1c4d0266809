// Subclasses the system's file dialog: gives it the preview and the button for that, keeps the preview docked to it,
// and collects the layout of both.
#pragma once

#include "ui/image_open_dialog/preview_pane.h"

class CDockHost : public CWindowImpl
{
public:
    explicit CDockHost(const CUiLanguage* language) : m_language(language) {}

    // The dialog's notifications. Should the preview not be had, the dialog works without it.
    void OnInitDone(const OpenDialogState& state);
    void OnFileOK();
    void OnSelChange();

    const OpenDialogState& State() const { return m_state; }

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnFinalMessage() override;

    // The user can close the pane's window before the dialog's.
    bool HasPane() const { return m_pane && m_pane->Handle(); }

    bool CreatePane();
    void LayOutFirst();
    void DockPane();
    void ShowPane(bool show);
    void UpdateButton() const;

    const CUiLanguage* m_language;
    Owned<CPreviewPane> m_pane;
    CWindow m_toolbar; // null when it did not get the button
    OpenDialogState m_state;
    bool m_laidOut = false;
};
