#include "driver/registry/driver_key.h"
#include "driver/settings/schema.h"
#include "driver/settings/stores/registry_store.h"
#include "driver/settings/time_stamp_servers.h"
#include "resources/security/ids.h"
#include "tests/support/sheet/sheet.h"

namespace
{

// A control of one of the two panels.
CWindow Permission(CWindow page, int id)
{
    for (CWindow child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        if (child.IsOfClass(L"#32770") && child.Item(id))
            return child.Item(id);
    }
    FAIL("no panel has control ", id);
    return {};
}

void RequireOwnerPassword(CWindow page)
{
    test::Check(page.Item(IDC_SECURITY_ENABLED));
    test::Check(page.Item(IDC_SECURITY_HAS_OWNER_PASSWORD));
    test::Type(page.Item(IDC_SECURITY_OWNER_PASSWORD), L"owner");
}

void InstallMachineServer()
{
    const CParamTree tree(kTimeStampServersTable);
    const ParamRef server = tree.Find(L"TSAServers").AddItem();
    server.SetString(L"Name", L"Company");
    server.SetString(L"URL", L"http://tsa.example.com");
    REQUIRE_OK(CParamRegStore(HKEY_LOCAL_MACHINE, kDriverKeyPath).Save(tree, SaveScope::Differences));
}

} // namespace

TEST_CASE("the passwords are checked in order when the sheet applies")
{
    const std::wstring noUser =
        L"Please either deselect 'Password Required to Open the Document' option or enter the password.";
    const std::wstring noOwner = L"Please either deselect 'Password Required to Change Permissions and/or Password' "
                                 L"option or enter the password.";
    const std::wstring same = L"The passwords to document open and permissions cannot be the same. Please enter "
                              L"different password in one of passwords fields.";
    const struct
    {
        const wchar_t* user; // null when it is not required
        const wchar_t* owner;
        std::wstring message = {};
        int focus = 0;
    } cases[] = {
        {nullptr, nullptr, L"Either a Document open password or Permissions password should be specified."},
        {L"", L"", noUser, IDC_SECURITY_USER_PASSWORD},
        {L"a", L"", noOwner, IDC_SECURITY_OWNER_PASSWORD},
        {L"a", L"a", same, IDC_SECURITY_USER_PASSWORD},
        {L"a", nullptr},
        {nullptr, L"a"},
        {L"a", L"A"},
    };
    const test::CleanRegistry registry;
    test::Sheet sheet;
    const CWindow page = sheet.Show(kSecurityPage);
    test::Check(page.Item(IDC_SECURITY_ENABLED));
    const auto enter = [&](int checkId, int editId, const wchar_t* password) {
        test::Check(page.Item(checkId), password != nullptr);
        if (password)
            test::Type(page.Item(editId), password);
    };
    for (const auto& [user, owner, message, focus] : cases)
    {
        enter(IDC_SECURITY_HAS_USER_PASSWORD, IDC_SECURITY_USER_PASSWORD, user);
        enter(IDC_SECURITY_HAS_OWNER_PASSWORD, IDC_SECURITY_OWNER_PASSWORD, owner);
        if (message.empty())
        {
            CHECK(sheet.PressApply());
            continue;
        }
        const test::ModalDialogs answers{test::ExpectMessage(message)};
        CHECK_FALSE(sheet.PressOk());
        CHECK_FALSE(test::StoredProfile().GetBool(L"Security.Enabled"));
        CHECK((focus == 0 || page.Item(focus).HasFocus()));
    }
    CHECK(TextView(test::StoredProfile().GetString(L"Security.OwnerPassword")) == L"A");
}

TEST_CASE("permissions survive other clicks, and what is only shown as granted is not stored")
{
    const test::CleanRegistry registry;
    test::Sheet sheet;
    const CWindow page = sheet.Show(kSecurityPage);
    RequireOwnerPassword(page);
    CHECK_FALSE(Permission(page, IDC_PERMS40_COPYING).IsChecked());
    test::Check(Permission(page, IDC_PERMS40_PRINTING));
    sheet.LeaveAndReturn();
    test::CheckLayoutAndTabOrder(page);
    test::SaveScreenshot(sheet.Window(), "security_40");

    test::ChooseEntry(page.Item(IDC_SECURITY_LEVEL), 1);
    CHECK_FALSE(Permission(page, IDC_PERMS40_PRINTING).IsVisible());
    test::CheckLayoutAndTabOrder(page);
    test::SaveScreenshot(sheet.Window(), "security_128");
    REQUIRE(sheet.PressApply());
    test::ChooseEntry(page.Item(IDC_SECURITY_LEVEL), 3);
    test::ChooseEntry(Permission(page, IDC_PERMS128_PRINTING), 1);
    CHECK_FALSE(sheet.IsModified());

    test::Check(page.Item(IDC_SECURITY_HAS_OWNER_PASSWORD), false);
    CHECK(Permission(page, IDC_PERMS40_COPYING).IsChecked());
    CHECK(test::TextOf(Permission(page, IDC_PERMS128_PRINTING)) == L"Fully Allowed");
    CHECK_FALSE(Permission(page, IDC_PERMS128_COPYING).IsEnabled());
    test::Check(Permission(page, IDC_PERMS128_ENCRYPT_METADATA), false);
    test::Check(page.Item(IDC_SECURITY_HAS_USER_PASSWORD));
    test::Type(page.Item(IDC_SECURITY_USER_PASSWORD), L"user");
    REQUIRE(sheet.PressOk());

    const test::StoredProfile stored;
    CHECK(stored.GetInt(L"Security.Type") == 3);
    CHECK(stored.GetBool(L"Security.Perms40.AllowPrinting"));
    CHECK_FALSE(stored.GetBool(L"Security.Perms40.AllowCopying"));
    CHECK_FALSE(stored.GetBool(L"Security.Perms128.AllowCopying"));
    CHECK(stored.GetInt(L"Security.Perms128.Printing") == 1);
    CHECK_FALSE(stored.GetBool(L"Security.Perms128.EncryptMeta"));
}

TEST_CASE("PDF/A turns encryption off without forgetting it, and a stray level becomes the first")
{
    const test::CleanRegistry registry;
    test::Sheet sheet;
    sheet.Settings().SetInt(L"General.Specification", -1);
    sheet.Settings().SetBool(L"Security.Enabled", true);
    sheet.Settings().SetInt(L"Security.Type", 9);
    const CWindow page = sheet.Show(kSecurityPage);
    CHECK_FALSE(page.Item(IDC_SECURITY_ENABLED).IsChecked());
    CHECK_FALSE(page.Item(IDC_SECURITY_ENABLED).IsEnabled());
    CHECK_FALSE(Permission(page, IDC_PERMS128_COPYING).IsChecked());
    CHECK_FALSE(Permission(page, IDC_PERMS128_ENCRYPT_METADATA).IsEnabled());
    CHECK(page.Item(IDC_SECURITY_SIGN).IsEnabled());
    CHECK(test::SelectionOf(page.Item(IDC_SECURITY_LEVEL)) == CB_ERR);
    REQUIRE(sheet.PressOk());
    CHECK(test::StoredProfile().GetBool(L"Security.Enabled"));
    CHECK(test::StoredProfile().GetInt(L"Security.Type") == 0);
}

TEST_CASE("a change of language reaches the panels and the controls behind them")
{
    const test::CleanRegistry registry;
    const test::InstalledLanguage language(
        {{L"Settings...", L"Optionen..."}, {L"Allow &Printing", L"Drucken"}, {L"Fully Allowed", L"Erlaubt"}});
    test::Sheet sheet;
    const CWindow page = sheet.Show(kSecurityPage);
    sheet.ChangeLanguage(test::InstalledLanguage::kId);
    CHECK(test::TextOf(page.Item(IDC_SECURITY_SIGNATURE)) == L"Optionen...");
    CHECK(test::TextOf(Permission(page, IDC_PERMS40_PRINTING)) == L"Drucken");
    CHECK(test::TextOf(Permission(page, IDC_PERMS128_PRINTING)) == L"Erlaubt");
}

TEST_CASE("time-stamp servers are added, chosen, edited and removed")
{
    const test::CleanRegistry registry;
    InstallMachineServer();
    test::Sheet sheet;
    const CWindow page = sheet.Show(kSecurityPage);
    test::Check(page.Item(IDC_SECURITY_SIGN));
    test::Check(page.Item(IDC_SECURITY_TIME_STAMP));
    const auto withList = [&](int button, const test::ModalDialogs::Action& inner, int closing) {
        const test::ModalDialogs answers{[&](CWindow list) {
            test::SelectRow(list.Item(IDC_TSA_LIST_SERVERS), 0);
            CHECK_FALSE(list.Item(IDC_TSA_LIST_REMOVE).IsEnabled());
            if (button != IDC_TSA_LIST_ADD)
                test::SelectRow(list.Item(IDC_TSA_LIST_SERVERS), 1);
            const test::ModalDialogs innerAnswers{inner};
            test::PressButton(list, button);
            if (button == IDC_TSA_LIST_EDIT)
                test::SaveScreenshot(list, "tsa_list");
            test::PressButton(list, closing);
        }};
        test::PressButton(page, IDC_SECURITY_EDIT_SERVERS);
    };
    const auto url = [&] { return TextView(sheet.Settings().GetString(L"TimeStamp.ServerURL")); };

    const auto describeServer = [](CWindow dialog) {
        test::Type(dialog.Item(IDC_TSA_SERVER_NAME), L" Mine");
        test::Type(dialog.Item(IDC_TSA_SERVER_URL), L"tsa.example.org");
        CHECK_FALSE(dialog.Item(IDOK).IsEnabled());
        test::Type(dialog.Item(IDC_TSA_SERVER_URL), L" http://tsa.example.org ");
        CHECK(dialog.Item(IDOK).IsEnabled());
        test::Check(dialog.Item(IDC_TSA_SERVER_REQUIRE_AUTH));
        test::Type(dialog.Item(IDC_TSA_SERVER_LOGIN), L"ann");
        CHECK_FALSE(dialog.Item(IDOK).IsEnabled());
        test::Type(dialog.Item(IDC_TSA_SERVER_PASSWORD), L"secret");
        test::SaveScreenshot(dialog, "tsa_server");
        test::PressButton(dialog, IDOK);
    };
    withList(IDC_TSA_LIST_ADD, describeServer, IDOK);
    REQUIRE(test::EntriesOf(page.Item(IDC_SECURITY_SERVER)) == L"Company; Mine");
    test::ChooseEntry(page.Item(IDC_SECURITY_SERVER), 1);
    CHECK(url() == L"http://tsa.example.org");
    CHECK(TextView(sheet.Settings().GetString(L"TimeStamp.ServerPassword")) == L"secret");
    CHECK(sheet.Settings().GetBool(L"TimeStamp.RequireAuth"));

    const auto moveServer = [](CWindow dialog) {
        test::Type(dialog.Item(IDC_TSA_SERVER_URL), L"https://new.example.org");
        test::PressButton(dialog, IDOK);
    };
    withList(IDC_TSA_LIST_EDIT, moveServer, IDOK);
    CHECK(url() == L"https://new.example.org");

    const std::wstring question = L"Do you really want to delete this item?";
    withList(IDC_TSA_LIST_REMOVE, test::ExpectMessage(question, IDYES), IDCANCEL);
    withList(IDC_TSA_LIST_REMOVE, test::ExpectMessage(question, IDNO), IDOK);
    CHECK(test::SelectionOf(page.Item(IDC_SECURITY_SERVER)) == 1);
    withList(IDC_TSA_LIST_REMOVE, test::ExpectMessage(question, IDYES), IDOK);
    CHECK(test::EntriesOf(page.Item(IDC_SECURITY_SERVER)) == L"Company");
    CHECK(url() == L"https://new.example.org");
}
