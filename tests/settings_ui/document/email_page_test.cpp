#include "resources/email/ids.h"
#include "settings_ui/pages/email/address_book.h"
#include "tests/support/import_hook.h"
#include "tests/support/sheet/sheet.h"

namespace
{

// A mail client that has Simple MAPI's two necessary functions and no other, and no default profile.
struct MailClient
{
    static ULONG WINAPI LogOn(ULONG_PTR, char* profile, char*, FLAGS, ULONG, LHANDLE*)
    {
        return profile ? MAPI_E_LOGIN_FAILURE : SUCCESS_SUCCESS;
    }

    static ULONG WINAPI Address(LHANDLE, ULONG_PTR, char*, ULONG, char*, ULONG count, MapiRecipDesc* records, FLAGS,
                                ULONG, ULONG* chosenCount, MapiRecipDesc** chosenRecords)
    {
        given.clear();
        for (const MapiRecipDesc& record : std::span(records, count))
            given += std::to_string(record.ulRecipClass) + ' ' + record.lpszName + ' ' + record.lpszAddress + ';';
        *chosenCount = static_cast<ULONG>(chosen.size());
        *chosenRecords = chosen.data();
        return chosen.empty() ? MAPI_USER_ABORT : SUCCESS_SUCCESS;
    }

    static FARPROC WINAPI Find(HMODULE module, const char* name)
    {
        if (IS_INTRESOURCE(name) || !TextView(name).starts_with("MAPI"))
            return decltype(hook)::original(module, name);
        void* function = TextView(name) == "MAPILogon"     ? reinterpret_cast<void*>(LogOn)
                         : TextView(name) == "MAPIAddress" ? reinterpret_cast<void*>(Address)
                                                           : nullptr;
        return reinterpret_cast<FARPROC>(function);
    }

    static inline std::string given;
    static inline std::vector<MapiRecipDesc> chosen;
    test::ImportHook<decltype(GetProcAddress)> hook{L"kernel32.dll", "GetProcAddress", Find};
};

MapiRecipDesc Recipient(ULONG recipientClass, const char* name, const char* address)
{
    return {0, recipientClass, const_cast<char*>(name), const_cast<char*>(address), 0, nullptr};
}

void UseServers(ParamRef settings, std::initializer_list<const wchar_t*> names, const wchar_t* chosen)
{
    settings.SetBool(L"EMail.Enabled", true);
    settings.SetInt(L"EMail.Method", 2);
    settings.SetString(L"EMail.Server", chosen);
    for (const wchar_t* name : names)
        settings.Find(L"SMPTList").AddItem().SetString(L"ServerName", name);
}

} // namespace

TEST_CASE("recipients make the round trip through the address book")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const MailClient client;
    const CWindow page = sheet.Show(kEmailPage);
    const std::wstring typed = L"Ann < ann@a.test >; Uncle Bob,, cy@c.test";
    test::Check(page.Item(IDC_EMAIL_ENABLED));
    test::Type(page.Item(IDC_EMAIL_TO), typed);
    test::Type(page.Item(IDC_EMAIL_BCC), L"Di <di@d.test");

    test::PressButton(page, IDC_EMAIL_ADDRESS_BOOK);
    CHECK(client.given == "1 ann@a.test SMTP:ann@a.test;1 cy@c.test SMTP:cy@c.test;3 di@d.test SMTP:di@d.test;");
    CHECK(test::TextOf(page.Item(IDC_EMAIL_TO)) == typed);

    client.chosen = {
        Recipient(MAPI_TO, "Ann", "SMTP:ann@a.test"), Recipient(MAPI_CC, "CY@C.test", "SMTP:cy@c.test"),
        Recipient(MAPI_CC, nullptr, "ed@e.test"),     Recipient(MAPI_CC, "Team", nullptr),
        Recipient(MAPI_BCC, nullptr, nullptr),        Recipient(MAPI_ORIG, "Me", "me@m.test"),
    };
    test::PressButton(page, IDC_EMAIL_ADDRESS_BOOK);
    CHECK(test::TextOf(page.Item(IDC_EMAIL_TO)) == L"Uncle Bob; Ann <ann@a.test>");
    CHECK(test::TextOf(page.Item(IDC_EMAIL_CC)) == L"cy@c.test; ed@e.test; Team");
    CHECK(test::TextOf(page.Item(IDC_EMAIL_BCC)) == L"");
}

TEST_CASE("a job that is only mailed forces mailing on")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kEmailPage);
    CHECK_FALSE(page.Item(IDC_EMAIL_TO).IsEnabled());
    sheet.Settings().SetInt(L"Save.SaveType", 3);
    sheet.LeaveAndReturn();
    CHECK(page.Item(IDC_EMAIL_TO).IsEnabled());
    CHECK_FALSE(page.Item(IDC_EMAIL_ENABLED).IsEnabled());
    CHECK_FALSE(page.Item(IDC_EMAIL_NEW_SERVER).IsEnabled());

    test::ChooseEntry(page.Item(IDC_EMAIL_METHOD), 2);
    CHECK(page.Item(IDC_EMAIL_NEW_SERVER).IsEnabled());
    CHECK_FALSE(page.Item(IDC_EMAIL_EDIT_SERVER).IsEnabled());
}

TEST_CASE("a profile brings its own servers, and its choice is found by the whole name")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    UseServers(sheet.Settings(), {L"old.test"}, L"old.test");
    const CWindow servers = sheet.Show(kEmailPage).Item(IDC_EMAIL_SERVER);
    const ProfileRecord profile(kCurrentProfileName);
    UseServers(profile.settings, {L"mail.test.other", L"mail.test"}, L"MAIL.test");
    sheet.ApplyProfile(profile);
    CHECK(test::EntriesOf(servers) == L"mail.test.other;mail.test");
    REQUIRE(sheet.PressOk());
    CHECK(TextView(test::StoredProfile().GetString(L"EMail.Server")) == L"mail.test");
}

TEST_CASE("servers are added, edited and removed")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    UseServers(sheet.Settings(), {L"old.test"}, L"old.test");
    const CWindow page = sheet.Show(kEmailPage);
    const auto enterServer = [](CWindow dialog) {
        CHECK(test::TextOf(dialog.Item(IDC_MAIL_SERVER_NAME)) == L"127.0.0.1");
        CHECK_FALSE(dialog.Item(IDC_MAIL_SERVER_PASSWORD).IsEnabled());
        test::Type(dialog.Item(IDC_MAIL_SERVER_NAME), L"  ");
        {
            const test::ModalDialogs box{test::ExpectMessage(L"Server Name must be specified!")};
            test::PressButton(dialog, IDOK);
        }
        test::Type(dialog.Item(IDC_MAIL_SERVER_NAME), L"new.test");
        test::Type(dialog.Item(IDC_MAIL_SERVER_PORT), L"70000");
        test::Check(dialog.Item(IDC_MAIL_SERVER_AUTHENTICATE));
        test::Type(dialog.Item(IDC_MAIL_SERVER_PASSWORD), L" secret ");
        test::PressButton(dialog, IDOK);
    };
    const auto editServer = [](CWindow dialog) {
        CHECK(test::TextOf(dialog.Item(IDC_MAIL_SERVER_PORT)) == L"25");
        test::Type(dialog.Item(IDC_MAIL_SERVER_PORT), L"2465");
        test::ChooseEntry(dialog.Item(IDC_MAIL_SERVER_SECURITY), 2);
        test::SaveScreenshot(dialog, "mail_server");
        test::PressButton(dialog, IDOK);
    };
    const test::ModalDialogs dialogs{
        enterServer, editServer,
        test::ExpectMessage(L"Do You really want to remove settings for the selected SMPT server?", IDYES)};
    test::PressButton(page, IDC_EMAIL_NEW_SERVER);
    test::PressButton(page, IDC_EMAIL_EDIT_SERVER);
    test::ChooseEntry(page.Item(IDC_EMAIL_SERVER), 0);
    test::PressButton(page, IDC_EMAIL_REMOVE_SERVER);
    REQUIRE(sheet.PressOk());

    const test::StoredProfile stored;
    CHECK(TextView(stored.GetString(L"EMail.Server")) == L"new.test");
    REQUIRE(stored.Find(L"SMPTList").GetItemCount() == 1);
    const ParamRef server = stored.Find(L"SMPTList").GetItem(0);
    CHECK(server.GetInt(L"Port") == 2465);
    CHECK(server.GetInt(L"NeedAuth") == 1);
    CHECK(server.GetInt(L"Secured") == 2);
    CHECK(TextView(server.GetString(L"Password")) == L"secret");
}
