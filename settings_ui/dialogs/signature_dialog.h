// Edits how documents are signed: the certificate, the details that the signature states, and its visible field.
#pragma once

#include "driver/settings/tree/param_tree.h"
#include "settings_ui/certificates/self_signed_id.h"
#include "settings_ui/dialogs/settings_dialog.h"
#include "settings_ui/previews/signature_preview.h"

class CSignatureDialog : public CSettingsDialog
{
public:
    explicit CSignatureDialog(const CUiLanguage* language);

    // Runs the dialog on a copy of the group "DigiSig". True when the user accepted it and the group has been replaced.
    bool Edit(HWND owner, ParamRef digiSig);

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    ParamRef Settings() const override { return m_settings.GetRoot(); }
    void OnInitDialog() override;
    void OnBoundControlChanged(int controlId) override;
    bool OnOk() override;
    NumericFields GetNumericFields() override { return m_numericFields; }

    bool OnCertificateCommand(const Message& message);
    bool OnAppearanceCommand(const Message& message);

    CertificateSource Source() const;
    void FillCertificateList();
    void LoadCertificate();
    void OnCertificateChosen();
    void ReadPfxPassword();
    void ChoosePfxFile();
    void CreateCertificate();

    SignatureGraphic Graphic() const;
    void LoadDetails() const;
    void LoadAppearance();
    void SetReason(const CStrBufW& text);
    void ChooseImage();

    void LoadPosition();
    void SavePosition();
    void OnUnitChosen();

    void UpdateEnableStates() const;
    void UpdatePreview();

    struct LengthField
    {
        const wchar_t* key;
        int editId;
        int upDownId;
        int32_t minimum;
        CNumEdit CSignatureDialog::*edit;
    };
    static const LengthField kLengthFields[4];

    CParamTree m_settings;
    UniqueCertificate m_certificate;
    CArray<CertificateHash> m_listedHashes;
    CNumEdit m_left;
    CNumEdit m_top;
    CNumEdit m_width;
    CNumEdit m_height;
    NumericFieldRow m_numericFields[5];
    CSignaturePreview m_preview;
};
