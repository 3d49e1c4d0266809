#include "settings_ui/dialogs/signature_dialog.h"

#include "driver/settings/schema.h"
#include "resources/signature/ids.h"
#include "settings_ui/dialogs/self_signed_id_dialog.h"
#include "tests/settings_ui/security/certificate_support.h"
#include "tests/support/sheet/sheet.h"

namespace
{

struct Signature
{
    bool Edit(const test::ModalDialogs::Action& action) const
    {
        const test::ModalDialogs answers{action};
        return CSignatureDialog(nullptr).Edit(host, settings);
    }

    std::wstring Text(const wchar_t* key) const { return settings.GetString(key); }

    test::KeyStoreGuard keys;
    test::HostDialog host;
    CParamTree profile{kProfileTable};
    ParamRef settings = profile.Find(L"DigiSig");
};

void PressOkAndExpect(CWindow dialog, const wchar_t* message, int button = IDOK)
{
    const test::ModalDialogs answers{test::ExpectMessage(message, button)};
    test::PressButton(dialog, IDOK);
}

} // namespace

TEST_CASE_FIXTURE(Signature, "the controls reach their keys, and Enter in the password field loads the file")
{
    settings.SetBool(L"Enabled", true);
    settings.SetString(L"PFXFile", test::FixturePath("chain.pfx").c_str());
    REQUIRE(Edit([](CWindow dialog) {
        test::Check(dialog.Item(IDC_SIGNATURE_FROM_FILE));
        test::ChooseEntry(dialog.Item(IDC_SIGNATURE_REASON), 3);
        test::Type(dialog.Item(IDC_SIGNATURE_LOCATION), L" Bonn ");
        test::Type(dialog.Item(IDC_SIGNATURE_CONTACT), L" 555 ");
        test::TypeAndLeave(dialog.Item(IDC_SIGNATURE_PAGE), L"40000");
        CHECK(test::TextOf(dialog.Item(IDC_SIGNATURE_PAGE)) == L"32768");
        test::TypeAndLeave(dialog.Item(IDC_SIGNATURE_WIDTH), L"0.2");
        test::ChooseEntry(dialog.Item(IDC_SIGNATURE_UNIT), 0);
        CHECK(test::TextOf(dialog.Item(IDC_SIGNATURE_LEFT)) == L"1.0");
        test::Type(dialog.Item(IDC_SIGNATURE_TOP), L"2");
        test::Check(dialog.Item(IDC_SIGNATURE_SHOW_REASON), false);
        CHECK_FALSE(dialog.Item(IDC_SIGNATURE_BROWSE_IMAGE).IsEnabled());
        test::Check(dialog.Item(IDC_SIGNATURE_GRAPHIC_IMAGE));
        CHECK(dialog.Item(IDC_SIGNATURE_BROWSE_IMAGE).IsEnabled());
        test::Type(dialog.Item(IDC_SIGNATURE_PFX_PASSWORD), L" secret ");
        test::PressButton(dialog, IDOK);
    }));
    CHECK(Text(L"PFXPassword") == L"secret");
    CHECK(Text(L"Reason") == L"I have reviewed this document");
    CHECK(Text(L"Location") + Text(L"Contact") == L"Bonn555");
    const std::pair<const wchar_t*, int> numbers[] = {{L"Enabled", 1},  {L"Store", 1},   {L"Page", 32767},
                                                      {L"Left", 254},   {L"Top", 508},   {L"Width", 10},
                                                      {L"Height", 168}, {L"Graphic", 1}, {L"ShowFlags", 55}};
    for (const auto& [key, value] : numbers)
        CHECK_MESSAGE(settings.GetInt(key) == value, test::Describe(key));

    REQUIRE(Edit([](CWindow dialog) {
        // As the arrow keys do in the open list.
        const CWindow reasons = dialog.Item(IDC_SIGNATURE_REASON);
        reasons.Send(CB_SETCURSEL, 0);
        dialog.Send(WM_COMMAND, MAKEWPARAM(IDC_SIGNATURE_REASON, CBN_SELCHANGE), reasons);
        test::PressButton(dialog, IDOK);
    }));
    CHECK(Text(L"Reason").empty());
    REQUIRE(Edit([](CWindow dialog) {
        test::Type(dialog.Item(IDC_SIGNATURE_REASON), L" Mine ");
        test::PressButton(dialog, IDOK);
    }));
    CHECK(Text(L"Reason") == L"Mine");
}

TEST_CASE_FIXTURE(Signature, "without a certificate OK asks, and giving up changes nothing")
{
    settings.SetInt(L"Graphic", 9);
    settings.SetInt(L"Width", 0);
    CHECK_FALSE(Edit([](CWindow dialog) {
        constexpr wchar_t kQuestion[] =
            L"Digital Certificate not selected or wrong parameters specificed.\nDo you want to correct values?";
        CHECK(dialog.Item(IDC_SIGNATURE_GRAPHIC_NAME).IsChecked());
        test::SaveScreenshot(dialog, "signature_empty");
        PressOkAndExpect(dialog, kQuestion, IDYES);
        test::Type(dialog.Item(IDC_SIGNATURE_LOCATION), L"Bonn");
        PressOkAndExpect(dialog, kQuestion, IDNO);
    }));
    CHECK(Text(L"Location").empty());
    CHECK(settings.GetInt(L"Graphic") == 9);
}

TEST_CASE_FIXTURE(Signature, "any source but the personal store is shown as a file")
{
    settings.SetInt(L"Store", 7);
    CHECK_FALSE(Edit([](CWindow dialog) {
        CHECK(dialog.Item(IDC_SIGNATURE_FROM_FILE).IsChecked());
        CHECK_FALSE(dialog.Item(IDC_SIGNATURE_FROM_STORE).IsChecked());
        CHECK(dialog.Item(IDC_SIGNATURE_BROWSE_PFX).IsEnabled());
        test::PressButton(dialog, IDCANCEL);
    }));
    CHECK(settings.GetInt(L"Store") == 7);
}

TEST_CASE_FIXTURE(Signature, "a new ID in the store is selected, and another can be chosen")
{
    const std::optional<DigitalId> older = CreateSelfSignedDigitalId({{.organization = L"Firm"}, 1024});
    REQUIRE(older);
    REQUIRE(Edit([](CWindow dialog) {
        const test::ModalDialogs answers{[](CWindow creation) {
            CHECK_FALSE(creation.Item(IDC_DIGITAL_ID_PASSWORD).IsEnabled());
            const CWindow countries = creation.Item(IDC_DIGITAL_ID_COUNTRY);
            CHECK(countries.Send(CB_GETCOUNT) == 240);
            CHECK(test::SelectionOf(countries) > 0);
            test::ChooseEntry(countries, static_cast<int>(countries.Send(CB_FINDSTRING, 0, L"DE - GERMANY")));
            test::Type(creation.Item(IDC_DIGITAL_ID_NAME), L" Ann Lee ");
            test::Type(creation.Item(IDC_DIGITAL_ID_UNIT), L"Sales");
            test::Type(creation.Item(IDC_DIGITAL_ID_ORGANIZATION), L"Firm");
            test::Type(creation.Item(IDC_DIGITAL_ID_EMAIL), L"a@b.org");
            test::SaveScreenshot(creation, "digital_id");
            test::PressButton(creation, IDOK);
        }};
        test::PressButton(dialog, IDC_SIGNATURE_CREATE);
        CHECK(test::TextOf(dialog.Item(IDC_SIGNATURE_CERTIFICATE)) == L"Ann Lee");
        test::CheckLayoutAndTabOrder(dialog);
        test::SaveScreenshot(dialog, "signature");
        test::PressButton(dialog, IDOK);
    }));
    const UniqueCertificate created = FindCertByHash(OpenPersonalStore().Get(), settings.GetBinary(L"Hash"));
    CHECK(DistinguishedNameOf(created.Get()).View() == L"cn=Ann Lee, c=DE, o=Firm, ou=Sales, email=a@b.org");

    // The list follows the store, which may hold other certificates without a name.
    const std::vector<CertificateHash> listed = test::ListPersonalCertificates();
    const auto position = static_cast<int>(std::ranges::find(listed, older->hash) - listed.begin());
    REQUIRE(Edit([&](CWindow dialog) {
        const CWindow list = dialog.Item(IDC_SIGNATURE_CERTIFICATE);
        REQUIRE(list.Send(CB_GETCOUNT) == std::ssize(listed));
        test::ChooseEntry(list, position);
        CHECK(test::TextOf(list) == L"<Unnamed>");
        test::PressButton(dialog, IDOK);
    }));
    CHECK(std::ranges::equal(settings.GetBinary(L"Hash"), older->hash));
}

TEST_CASE("an ID for a file needs a name and a confirmed password")
{
    const test::HostDialog host;
    const test::ModalDialogs answers{[](CWindow dialog) {
        const auto expectRefusal = [&](int fieldId, const wchar_t* text, const wchar_t* message) {
            test::TypeAndLeave(dialog.Item(fieldId), text);
            PressOkAndExpect(dialog, message);
            CHECK(dialog.Item(fieldId).HasFocus());
        };
        expectRefusal(IDC_DIGITAL_ID_NAME, L"  ", L"A name is required to create a self-signed Digital ID");
        test::Type(dialog.Item(IDC_DIGITAL_ID_NAME), L"Ann");
        expectRefusal(IDC_DIGITAL_ID_PASSWORD, L" short ",
                      L"Inadequate password. Password must be at least six characters long.");
        test::Type(dialog.Item(IDC_DIGITAL_ID_PASSWORD), L"secret");
        expectRefusal(IDC_DIGITAL_ID_CONFIRMATION, L"Secret", L"Passwords do not match.");
        test::PressButton(dialog, IDCANCEL);
    }};
    CHECK_FALSE(CSelfSignedIdDialog(CertificateSource::File, nullptr).Ask(host));
}
