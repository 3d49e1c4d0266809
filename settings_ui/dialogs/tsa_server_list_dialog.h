// Lists the time-stamp servers and lets the user change those that are not the machine's. OK stores the list.
#pragma once

#include "driver/settings/time_stamp_servers.h"
#include "settings_ui/dialogs/settings_dialog.h"
#include "settings_ui/page/report_list.h"

class CTsaServerListDialog : public CSettingsDialog
{
public:
    explicit CTsaServerListDialog(const CUiLanguage* language);

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    bool OnOk() override;

    // Null when nothing is selected, or one of the machine's servers.
    TimeStampServer* SelectedUserServer() const;
    void ShowServers() const;
    void UpdateButtons() const;
    void Add();
    void Edit();
    void Remove();

    TimeStampServerList m_servers;
    bool m_hasAllServers;
    CReportList m_list;
};
