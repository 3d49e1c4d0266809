// Asks whom a new digital ID is for, and makes it on OK.
#pragma once

#include "settings_ui/certificates/self_signed_id.h"
#include "settings_ui/dialogs/settings_dialog.h"

class CSelfSignedIdDialog : public CSettingsDialog
{
public:
    CSelfSignedIdDialog(CertificateSource target, const CUiLanguage* language);

    // Runs the dialog. None after a cancel.
    std::optional<DigitalId> Ask(HWND owner);

private:
    void OnInitDialog() override;
    bool OnOk() override;

    void FillCountries() const;
    DigitalIdRequest ReadRequest() const;
    bool Validate(const DigitalIdRequest& request) const;
    bool Refuse(const wchar_t* message, int fieldId) const;

    CertificateSource m_target;
    std::optional<DigitalId> m_created;
};
