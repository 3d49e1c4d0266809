// Edits one outgoing mail server.
#pragma once

#include "settings_ui/dialogs/settings_dialog.h"
#include "settings_ui/pages/email/smtp_servers.h"

class CMailServerDialog : public CSettingsDialog
{
public:
    // Only OK changes `server`.
    CMailServerDialog(const CUiLanguage* language, SmtpServerRecord& server);

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    bool OnOk() override;

    void UpdateEnableStates() const;
    uint32_t ReadPort() const;

    SmtpServerRecord& m_server;
};
