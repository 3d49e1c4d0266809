#include "settings_ui/dialogs/self_signed_id_dialog.h"

#include "resources/signature/ids.h"
#include "settings_ui/certificates/countries.h"
#include "settings_ui/certificates/pfx_file.h"
#include "ui/helpers/dialog_items.h"
#include "ui/helpers/wait_cursor.h"

namespace
{

constexpr const wchar_t* kKeyLengths[] = {L"1024-bit RSA", L"2048-bit RSA"};
constexpr uint32_t kShortKeyBits = 1024;
constexpr uint32_t kLongKeyBits = 2048;
constexpr int32_t kShortestPassword = 6;

// The item data of every other entry is its index in Countries().
constexpr LPARAM kNoCountry = -1;

CStrBufW UsersCountryCode()
{
    wchar_t code[16] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO3166CTRYNAME, code, std::size(code));
    return code[0] ? code : L"US";
}

CStrBufW ChosenCountryCode(CComboBox list)
{
    const auto index = static_cast<size_t>(list.Send(CB_GETITEMDATA, list.Selection()));
    return index < Countries().size() ? CStrBufW(Countries()[index], kCountryCodeLength) : CStrBufW();
}

} // namespace

CSelfSignedIdDialog::CSelfSignedIdDialog(CertificateSource target, const CUiLanguage* language)
    : CSettingsDialog(IDD_DIGITAL_ID, language), m_target(target)
{
}

std::optional<DigitalId> CSelfSignedIdDialog::Ask(HWND owner)
{
    DoModal(owner);
    return std::move(m_created);
}

void CSelfSignedIdDialog::OnInitDialog()
{
    Combo(IDC_DIGITAL_ID_KEY_LENGTH).Refill(kKeyLengths, Language());
    FillCountries();
    EnableItems({IDC_DIGITAL_ID_PASSWORD_LABEL, IDC_DIGITAL_ID_PASSWORD, IDC_DIGITAL_ID_CONFIRMATION_LABEL,
                 IDC_DIGITAL_ID_CONFIRMATION},
                m_target == CertificateSource::File);
}

bool CSelfSignedIdDialog::OnOk()
{
    const DigitalIdRequest request = ReadRequest();
    if (!Validate(request))
        return false;
    const CWaitCursor waiting;
    m_created = CreateSelfSignedDigitalId(request);
    return m_created.has_value();
}

void CSelfSignedIdDialog::FillCountries() const
{
    const CComboBox list = Combo(IDC_DIGITAL_ID_COUNTRY);
    const auto add = [&](const wchar_t* text, LPARAM data) {
        if (const int position = list.Add(text); position >= 0)
            list.Send(CB_SETITEMDATA, position, data);
    };
    add(Translate(L"<none>"), kNoCountry);
    for (LPARAM index = 0; const wchar_t* country : Countries())
        add(country, index++);

    // With its dash, the code cannot match the start of a translation of "<none>".
    list.SelectOrNone(list.FindStart(StrBufConcatW(UsersCountryCode(), L" - ").Text()));
}

DigitalIdRequest CSelfSignedIdDialog::ReadRequest() const
{
    const auto read = [this](int id) { return GetDlgItemTextTrimmedW(*this, id); };
    return {
        .subject = {.commonName = read(IDC_DIGITAL_ID_NAME),
                    .organizationUnit = read(IDC_DIGITAL_ID_UNIT),
                    .organization = read(IDC_DIGITAL_ID_ORGANIZATION),
                    .email = read(IDC_DIGITAL_ID_EMAIL),
                    .country = ChosenCountryCode(Combo(IDC_DIGITAL_ID_COUNTRY))},
        .keyBits = Combo(IDC_DIGITAL_ID_KEY_LENGTH).Selection() == 0 ? kShortKeyBits : kLongKeyBits,
        .target = m_target,
        .folder = GetDigitalIdFolder(),
        .password = read(IDC_DIGITAL_ID_PASSWORD),
    };
}

bool CSelfSignedIdDialog::Validate(const DigitalIdRequest& request) const
{
    if (request.subject.commonName.IsEmpty())
        return Refuse(L"A name is required to create a self-signed Digital ID", IDC_DIGITAL_ID_NAME);
    if (request.target != CertificateSource::File)
        return true;
    if (request.password.Length() < kShortestPassword)
        return Refuse(L"Inadequate password. Password must be at least six characters long.", IDC_DIGITAL_ID_PASSWORD);
    if (GetDlgItemTextTrimmedW(*this, IDC_DIGITAL_ID_CONFIRMATION).View() != request.password.View())
        return Refuse(L"Passwords do not match.", IDC_DIGITAL_ID_CONFIRMATION);
    return true;
}

bool CSelfSignedIdDialog::Refuse(const wchar_t* message, int fieldId) const
{
    ShowMessage(message, MB_ICONERROR | MB_OK);
    Item(fieldId).Focus();
    return false;
}
