#include "settings_ui/dialogs/signature_dialog.h"

#include "driver/settings/schema.h"
#include "resources/signature/ids.h"
#include "settings_ui/certificates/pfx_file.h"
#include "settings_ui/dialogs/self_signed_id_dialog.h"
#include "settings_ui/page/file_dialog.h"
#include "settings_ui/page/questions.h"
#include "settings_ui/previews/paper_layout.h"
#include "ui/helpers/dialog_items.h"
#include "ui/image_open_dialog/img_dlg.h"

namespace
{

constexpr wchar_t kSourceKey[] = L"Store";
constexpr wchar_t kHashKey[] = L"Hash";
constexpr wchar_t kPfxFileKey[] = L"PFXFile";
constexpr wchar_t kPfxPasswordKey[] = L"PFXPassword";
constexpr wchar_t kReasonKey[] = L"Reason";
constexpr wchar_t kLocationKey[] = L"Location";
constexpr wchar_t kContactKey[] = L"Contact";
constexpr wchar_t kGraphicKey[] = L"Graphic";
constexpr wchar_t kImageFileKey[] = L"GraphicFileName";
constexpr wchar_t kShownKey[] = L"ShowFlags";
constexpr wchar_t kPageKey[] = L"Page";
constexpr wchar_t kLeftKey[] = L"Left";
constexpr wchar_t kTopKey[] = L"Top";
constexpr wchar_t kWidthKey[] = L"Width";
constexpr wchar_t kHeightKey[] = L"Height";

constexpr wchar_t kNoReason[] = L"<none>";
constexpr const wchar_t* kReasons[] = {
    kNoReason,
    L"I am the author of this document",
    L"I agree to specified portions of this document",
    L"I have reviewed this document",
    L"I am approving this document",
    L"I attest to the accuracy and integrity of this document",
    L"I agree to the terms defined by the placement of my signature on this document",
};

constexpr NumberRange kTypedPages = {-1, 32768, -1};
constexpr NumberRange kStoredPages = {-1, 32767, -1};

// In tenths of a millimetre.
constexpr int32_t kShortestSide = 10;
constexpr int32_t kLongestLength = 50800;
constexpr MeasureUnit kFirstUnit = MeasureUnit::Millimetres;

constexpr Binding kBindings[] = {
    // Any source but the personal store counts as a file, as Source() reads it.
    BindRadio(IDC_SIGNATURE_FROM_STORE, kSourceKey, CertificateSource::PersonalStore, Write::AtOnce),
    BindCheck(IDC_SIGNATURE_FROM_FILE, kSourceKey, Write::AtOnce),
    BindText(IDC_SIGNATURE_PFX_FILE, kPfxFileKey, Write::Never),
    BindText(IDC_SIGNATURE_PFX_PASSWORD, kPfxPasswordKey, Write::Never),
    BindTrimmedText(IDC_SIGNATURE_LOCATION, kLocationKey, Write::AtOnce),
    BindTrimmedText(IDC_SIGNATURE_CONTACT, kContactKey),
    BindRadio(IDC_SIGNATURE_GRAPHIC_NONE, kGraphicKey, SignatureGraphic::None, Write::AtOnce),
    BindRadio(IDC_SIGNATURE_GRAPHIC_IMAGE, kGraphicKey, SignatureGraphic::Image, Write::AtOnce),
    BindRadio(IDC_SIGNATURE_GRAPHIC_NAME, kGraphicKey, SignatureGraphic::Name, Write::AtOnce),
    BindText(IDC_SIGNATURE_IMAGE_FILE, kImageFileKey, Write::Never),
    BindFlag(IDC_SIGNATURE_SHOW_NAME, kShownKey, SignatureTexts::Name, Write::AtOnce),
    BindFlag(IDC_SIGNATURE_SHOW_DATE, kShownKey, SignatureTexts::Date, Write::AtOnce),
    BindFlag(IDC_SIGNATURE_SHOW_LOCATION, kShownKey, SignatureTexts::Location, Write::AtOnce),
    BindFlag(IDC_SIGNATURE_SHOW_REASON, kShownKey, SignatureTexts::Reason, Write::AtOnce),
    BindFlag(IDC_SIGNATURE_SHOW_SUBJECT, kShownKey, SignatureTexts::DistinguishedName, Write::AtOnce),
    BindFlag(IDC_SIGNATURE_SHOW_LABELS, kShownKey, SignatureTexts::Labels, Write::AtOnce),
};

// An entry that the arrow keys reach in the open list stays shown when the list closes without CBN_SELENDOK.
bool IsChoiceIn(const Message& message, int comboId)
{
    return message.IsCommand(comboId, CBN_SELENDOK) || message.IsCommand(comboId, CBN_SELCHANGE);
}

} // namespace

const CSignatureDialog::LengthField CSignatureDialog::kLengthFields[] = {
    {kLeftKey, IDC_SIGNATURE_LEFT, IDC_SIGNATURE_LEFT_SPIN, 0, &CSignatureDialog::m_left},
    {kTopKey, IDC_SIGNATURE_TOP, IDC_SIGNATURE_TOP_SPIN, 0, &CSignatureDialog::m_top},
    {kWidthKey, IDC_SIGNATURE_WIDTH, IDC_SIGNATURE_WIDTH_SPIN, kShortestSide, &CSignatureDialog::m_width},
    {kHeightKey, IDC_SIGNATURE_HEIGHT, IDC_SIGNATURE_HEIGHT_SPIN, kShortestSide, &CSignatureDialog::m_height},
};

CSignatureDialog::CSignatureDialog(const CUiLanguage* language)
    : CSettingsDialog(IDD_SIGNATURE, language, kBindings),
      m_settings(kDigiSigTable), m_numericFields{{IDC_SIGNATURE_PAGE, kTypedPages},
                                                 {IDC_SIGNATURE_WIDTH, m_width},
                                                 {IDC_SIGNATURE_HEIGHT, m_height},
                                                 {IDC_SIGNATURE_LEFT, m_left},
                                                 {IDC_SIGNATURE_TOP, m_top}}
{
}

bool CSignatureDialog::Edit(HWND owner, ParamRef digiSig)
{
    m_settings.CopyFrom(digiSig);
    if (!m_settings.IsComplete() || DoModal(owner) != IDOK)
        return false;
    digiSig.CopyFrom(m_settings);
    return true;
}

MessageResult CSignatureDialog::ProcessWindowMessage(const Message& message)
{
    if (message.id == WM_COMMAND && !IsLoading() && (OnCertificateCommand(message) || OnAppearanceCommand(message)))
    {
        UpdateEnableStates();
        UpdatePreview();
        return 0;
    }
    return CSettingsDialog::ProcessWindowMessage(message);
}

void CSignatureDialog::OnInitDialog()
{
    FillCertificateList();
    LoadCertificate();
    LoadDetails();
    LoadPosition();
    LoadAppearance();
    UpdateEnableStates();
    UpdatePreview();
}

bool CSignatureDialog::OnOk()
{
    // Enter gets here while the password field still has the focus.
    if (Item(IDC_SIGNATURE_PFX_PASSWORD).Text().View() != m_settings.GetString(kPfxPasswordKey))
    {
        ReadPfxPassword();
        UpdatePreview();
    }
    if (!m_certificate)
    {
        if (!Confirm(*this, L"Digital Certificate not selected or wrong parameters specificed.\n"
                            L"Do you want to correct values?"))
            EndDialog(IDCANCEL);
        return false;
    }
    SavePosition();
    return true;
}

void CSignatureDialog::OnBoundControlChanged(int controlId)
{
    if (controlId == IDC_SIGNATURE_FROM_STORE || controlId == IDC_SIGNATURE_FROM_FILE)
        LoadCertificate();
    UpdateEnableStates();
    UpdatePreview();
}

bool CSignatureDialog::OnCertificateCommand(const Message& message)
{
    if (IsChoiceIn(message, IDC_SIGNATURE_CERTIFICATE))
        OnCertificateChosen();
    else if (message.IsCommand(IDC_SIGNATURE_REFRESH))
        FillCertificateList();
    else if (message.IsCommand(IDC_SIGNATURE_BROWSE_PFX))
        ChoosePfxFile();
    else if (message.IsCommand(IDC_SIGNATURE_PFX_PASSWORD, EN_KILLFOCUS))
        ReadPfxPassword();
    else if (message.IsCommand(IDC_SIGNATURE_VIEW) && m_certificate)
        ShowCertificate(*this, m_certificate.Get());
    else if (message.IsCommand(IDC_SIGNATURE_CREATE))
        CreateCertificate();
    else
        return false;
    return true;
}

bool CSignatureDialog::OnAppearanceCommand(const Message& message)
{
    const int id = message.CommandId();
    if (id == IDC_SIGNATURE_BROWSE_IMAGE)
        ChooseImage();
    else if (IsChoiceIn(message, IDC_SIGNATURE_REASON) && Combo(id).Selection() >= 0)
        SetReason(Translate(kReasons[Combo(id).Selection()]));
    else if (message.IsCommand(IDC_SIGNATURE_REASON, CBN_EDITCHANGE))
        SetReason(GetDlgItemTextTrimmedW(*this, id));
    else if (message.IsCommand(IDC_SIGNATURE_UNIT, CBN_SELCHANGE))
        OnUnitChosen();
    else
        return message.IsCommand(IDC_SIGNATURE_WIDTH, EN_CHANGE) || message.IsCommand(IDC_SIGNATURE_HEIGHT, EN_CHANGE);
    return true;
}

CertificateSource CSignatureDialog::Source() const
{
    return m_settings.GetBool(kSourceKey) ? CertificateSource::File : CertificateSource::PersonalStore;
}

void CSignatureDialog::FillCertificateList()
{
    const CComboBox list = Combo(IDC_SIGNATURE_CERTIFICATE);
    list.Clear();
    m_listedHashes.Clear();
    const UniqueCertStore store = OpenPersonalStore();
    if (!store)
        return;
    for (PCCERT_CONTEXT certificate = nullptr; (certificate = CertEnumCertificatesInStore(store.Get(), certificate));)
    {
        const std::optional<CertificateHash> hash = HashOf(certificate);
        if (!hash || !m_listedHashes.Append(*hash))
            continue;
        const CStrBufW name = GetCertNameAttr(certificate, szOID_COMMON_NAME);
        const int position = list.Add(name.IsEmpty() ? L"<Unnamed>" : name.Text());
        if (std::ranges::equal(*hash, m_settings.GetBinary(kHashKey)))
            list.SelectOrNone(position);
    }
}

void CSignatureDialog::LoadCertificate()
{
    m_certificate = Source() == CertificateSource::File
                        ? LoadPfxCertificate(m_settings.GetString(kPfxFileKey), m_settings.GetString(kPfxPasswordKey))
                        : FindCertByHash(OpenPersonalStore().Get(), m_settings.GetBinary(kHashKey));
}

void CSignatureDialog::OnCertificateChosen()
{
    const auto index = static_cast<uint32_t>(Combo(IDC_SIGNATURE_CERTIFICATE).Selection());
    m_settings.SetBinary(kHashKey, index < m_listedHashes.Count() ? ByteSpan(m_listedHashes[index]) : ByteSpan());
    LoadCertificate();
}

void CSignatureDialog::ReadPfxPassword()
{
    m_settings.SetString(kPfxPasswordKey, GetDlgItemTextTrimmedW(*this, IDC_SIGNATURE_PFX_PASSWORD).View());
    LoadCertificate();
}

void CSignatureDialog::ChoosePfxFile()
{
    const CStrBufW current = m_settings.GetString(kPfxFileKey);
    const CStrBufW folder = GetDigitalIdFolder();
    const FileDialogOptions options = {.title = L"Select Certificate File",
                                       .filter = L"Personal Information Exchange (*.pfx; *.p12)|*.pfx;*.p12",
                                       .defaultExtension = L"pfx",
                                       .initialFile = current.Text(),
                                       .initialFolder = current.IsEmpty() ? folder.Text() : nullptr};
    const CStrBufW path = BrowseForFileToOpen(*this, options, Language());
    if (path.IsEmpty())
        return;
    m_settings.SetString(kPfxFileKey, path.View());
    Item(IDC_SIGNATURE_PFX_FILE).SetText(path.Text());
    LoadCertificate();
}

void CSignatureDialog::CreateCertificate()
{
    const std::optional<DigitalId> created = CSelfSignedIdDialog(Source(), Language()).Ask(*this);
    if (!created)
        return;
    if (Source() == CertificateSource::File)
    {
        m_settings.SetString(kPfxFileKey, created->path.View());
        m_settings.SetString(kPfxPasswordKey, created->password.View());
        Item(IDC_SIGNATURE_PFX_FILE).SetText(created->path.Text());
        Item(IDC_SIGNATURE_PFX_PASSWORD).SetText(created->password.Text());
    }
    else
    {
        m_settings.SetBinary(kHashKey, created->hash);
        FillCertificateList();
    }
    LoadCertificate();
}

SignatureGraphic CSignatureDialog::Graphic() const
{
    return static_cast<SignatureGraphic>(m_settings.GetInt(kGraphicKey));
}

void CSignatureDialog::LoadDetails() const
{
    const CComboBox reasons = Combo(IDC_SIGNATURE_REASON);
    const wchar_t* const reason = m_settings.GetString(kReasonKey);
    reasons.Refill(kReasons, Language());
    if (*reason)
    {
        reasons.SelectOrNone(CB_ERR);
        reasons.SetText(reason);
    }
}

void CSignatureDialog::LoadAppearance()
{
    if (Graphic() < SignatureGraphic::None || Graphic() > SignatureGraphic::Name)
        m_settings.Find(kGraphicKey).ResetToDefault();
    m_preview.SubclassWindow(Item(IDC_SIGNATURE_PREVIEW));
    m_preview.SetDateNow();
    m_preview.SetImageFile(m_settings.GetString(kImageFileKey));
}

// Goes by the text: while the first typed character is reported, the list still has its old selection.
void CSignatureDialog::SetReason(const CStrBufW& text)
{
    m_settings.SetString(kReasonKey, text.View() == Translate(kNoReason) ? L"" : text.Text());
}

void CSignatureDialog::ChooseImage()
{
    const CStrBufW path = BrowseForImageFile(*this, m_settings.GetString(kImageFileKey), Language());
    if (path.IsEmpty())
        return;
    m_settings.SetString(kImageFileKey, path.View());
    Item(IDC_SIGNATURE_IMAGE_FILE).SetText(path.Text());
    m_preview.SetImageFile(path.Text());
}

void CSignatureDialog::LoadPosition()
{
    for (const LengthField& field : kLengthFields)
    {
        CNumEdit& edit = this->*field.edit;
        edit.Attach(*this, field.editId, field.upDownId);
        edit.Init(field.minimum, kLongestLength, m_settings.GetInt(field.key), GetMeasureUnitFactors(kFirstUnit));
    }
    Combo(IDC_SIGNATURE_UNIT).Refill(kUnitNames, Language());
    Combo(IDC_SIGNATURE_UNIT).Select(static_cast<int>(kFirstUnit));
    SetUpDown(Item(IDC_SIGNATURE_PAGE_SPIN), kStoredPages, m_settings.GetInt(kPageKey));
}

void CSignatureDialog::SavePosition()
{
    for (const LengthField& field : kLengthFields)
        m_settings.SetInt(field.key, (this->*field.edit).GetValue());
    m_settings.SetInt(kPageKey, kStoredPages.Clamp(GetDlgItemIntClamped(*this, IDC_SIGNATURE_PAGE, kTypedPages)));
}

void CSignatureDialog::OnUnitChosen()
{
    const auto loading = Loading();
    const auto unit = static_cast<MeasureUnit>(Combo(IDC_SIGNATURE_UNIT).SelectionOrFirst());
    for (const LengthField& field : kLengthFields)
        (this->*field.edit).SetScale(GetMeasureUnitFactors(unit));
}

void CSignatureDialog::UpdateEnableStates() const
{
    const bool usesFile = Source() == CertificateSource::File;
    EnableItems({IDC_SIGNATURE_CERTIFICATE_LABEL, IDC_SIGNATURE_CERTIFICATE, IDC_SIGNATURE_REFRESH}, !usesFile);
    EnableItems({IDC_SIGNATURE_PFX_FILE_LABEL, IDC_SIGNATURE_PFX_FILE, IDC_SIGNATURE_BROWSE_PFX,
                 IDC_SIGNATURE_PFX_PASSWORD_LABEL, IDC_SIGNATURE_PFX_PASSWORD},
                usesFile);
    EnableItems({IDC_SIGNATURE_IMAGE_FILE, IDC_SIGNATURE_BROWSE_IMAGE}, Graphic() == SignatureGraphic::Image);
}

void CSignatureDialog::UpdatePreview()
{
    SignatureAppearance& appearance = m_preview.Appearance();
    appearance.shown = static_cast<SignatureTexts>(m_settings.GetInt(kShownKey));
    appearance.graphic = Graphic();
    appearance.hasCertificate = static_cast<bool>(m_certificate);
    appearance.name = GetCertNameAttr(m_certificate.Get(), szOID_COMMON_NAME);
    appearance.distinguishedName = DistinguishedNameOf(m_certificate.Get());
    appearance.reason = m_settings.GetString(kReasonKey);
    appearance.location = m_settings.GetString(kLocationKey);
    m_preview.SetBoxSize({m_width.GetValue(), m_height.GetValue()});
}
