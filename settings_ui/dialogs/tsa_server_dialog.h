// Edits one time-stamp server. OK is enabled only while the fields describe a usable one.
#pragma once

#include "driver/settings/time_stamp_servers.h"
#include "settings_ui/dialogs/settings_dialog.h"

class CTsaServerDialog : public CSettingsDialog
{
public:
    // Only OK changes the server.
    CTsaServerDialog(TimeStampServer& server, const CUiLanguage* language);

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    bool OnOk() override;

    bool RequiresAuthentication() const;
    bool IsComplete() const;
    void UpdateEnableStates() const;

    TimeStampServer& m_server;
};
