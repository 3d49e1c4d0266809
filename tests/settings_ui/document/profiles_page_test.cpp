#include "resources/document_info/ids.h"
#include "resources/paper/ids.h"
#include "resources/profiles/ids.h"
#include "tests/support/import_hook.h"
#include "tests/support/sheet/sheet.h"

#include <commdlg.h>

namespace
{

std::wstring chosenFile;

BOOL WINAPI ChooseFile(OPENFILENAMEW* request)
{
    CHECK(TextView(request->lpstrDefExt) == L"ppr");
    StrCopyNW(request->lpstrFile, chosenFile.c_str(), request->nMaxFile);
    return TRUE;
}

test::ModalDialogs::Action EnterName(std::wstring name, std::wstring comment = L"")
{
    return [=](CWindow dialog) {
        test::Type(dialog.Item(IDC_ADD_PROFILE_NAME), name);
        test::Type(dialog.Item(IDC_ADD_PROFILE_COMMENT), comment);
        test::SaveScreenshot(dialog, "add_profile");
        dialog.Post(WM_COMMAND, IDOK);
    };
}

void Agree(CWindow box)
{
    test::PressButton(box, IDYES);
}

// The stored profiles as "name/comment/title;".
std::wstring StoredProfiles()
{
    ProfileList list;
    REQUIRE(EnumProfileKeys(list, nullptr, DriverHive::User));
    std::wstring text;
    for (const ProfileRecord* record : list)
    {
        CHECK(record->name.View() == record->settings.GetString(L"Name"));
        text += FormatText(L"%s/%s/%s;", record->name.Text(), record->comment.Text(),
                           record->settings.GetString(L"DocInfo.Title"))
                    .Text();
    }
    return text;
}

// The user has "B" and "Current", in this order, and each has its name as the document's title.
struct TwoProfiles : test::CleanRegistry
{
    TwoProfiles()
    {
        for (const wchar_t* name : {L"B", L"Current"})
        {
            const ProfileRecord record(name);
            record.settings.SetBool(L"DocInfo.Enabled", true);
            record.settings.SetString(L"DocInfo.Title", name);
            REQUIRE(SaveProfileToRegistry(record, nullptr, DriverHive::User));
        }
    }
};

struct ProfilesSheet : TwoProfiles
{
    using Answers = std::initializer_list<test::ModalDialogs::Action>;

    void Press(int button, int row, Answers answers = {}) const
    {
        test::SelectRow(list, row);
        const test::ModalDialogs dialogs(answers);
        test::PressButton(page, button);
    }

    // A hook keeps its original by the function's type, which the two dialogs share.
    void PressForFile(int button, int row, Answers answers = {}) const
    {
        const char* dialog = button == IDC_PROFILES_EXPORT ? "GetSaveFileNameW" : "GetOpenFileNameW";
        const test::ImportHook<decltype(GetOpenFileNameW)> hook(L"comdlg32.dll", dialog, ChooseFile);
        Press(button, row, answers);
    }

    void Edit(int row, Answers answers) const
    {
        const test::ModalDialogs dialogs(answers);
        NMITEMACTIVATE click = {.hdr = {list, IDC_PROFILES_LIST, static_cast<UINT>(NM_DBLCLK)}, .iItem = row};
        page.Send(WM_NOTIFY, IDC_PROFILES_LIST, &click);
    }

    std::wstring_view CurrentName() const { return sheet.Devmode().privatePart.ProfileName(); }

    test::Sheet sheet;
    CWindow title = sheet.Show(kDocumentInfoPage).Item(IDC_DOCINFO_TITLE);
    CWindow page = sheet.Show(kProfilesPage);
    CWindow list = page.Item(IDC_PROFILES_LIST);
    test::TempFolder folder;
};

} // namespace

TEST_CASE_FIXTURE(ProfilesSheet, "the edits to one profile survive the use of another")
{
    test::Type(title, L"edited");
    Press(IDC_PROFILES_USE, 1);
    Press(IDC_PROFILES_USE, 0, {test::ExpectMessage(L"Do you really want to apply selected profile?", IDYES)});
    CHECK(CurrentName() == L"B");
    CHECK(test::TextOf(title) == L"B");

    test::Type(title, L"also edited");
    REQUIRE(sheet.PressOk());
    CHECK(StoredProfiles() == L"B//also edited;Current//edited;");
}

TEST_CASE_FIXTURE(ProfilesSheet, "a profile is added, renamed, exported, removed and imported")
{
    chosenFile = folder / L"profile.ppr";
    test::Type(title, L"mine");
    Press(IDC_PROFILES_ADD, 0, {EnterName(L" New ", L"first")});
    CHECK(StoredProfiles() == L"B//B;Current//mine;New/first/mine;");

    Edit(2, {EnterName(L"Renamed", L"second")});
    CHECK(test::CellText(list, 2, 1) == L"second");
    test::SaveScreenshot(sheet.Window(), "profiles_page_filled");
    PressForFile(IDC_PROFILES_EXPORT, 2);
    REQUIRE(sheet.PressApply());
    Press(IDC_PROFILES_REMOVE, 2, {test::ExpectMessage(L"Do you really want to delete this item?", IDYES)});
    CHECK(StoredProfiles() == L"B//B;Current//mine;");

    PressForFile(IDC_PROFILES_IMPORT, 0);
    CHECK(StoredProfiles() == L"B//B;Current//mine;Renamed/second/mine;");
}

TEST_CASE_FIXTURE(ProfilesSheet, "the key of a renamed profile is left alone until the list is saved")
{
    Edit(1, {EnterName(L"Work")});
    Edit(0, {EnterName(L"Current")});
    Press(IDC_PROFILES_REMOVE, 0, {Agree});
    CHECK(StoredProfiles() == L"B//B;Current//Current;");
    REQUIRE(sheet.PressOk());
    CHECK(StoredProfiles() == L"Work//Current;");
}

TEST_CASE_FIXTURE(ProfilesSheet, "a store that fails does not undo the last one")
{
    test::Type(title, L"applied");
    REQUIRE(sheet.PressApply());
    sheet.Settings().Node()->MarkTreeIncomplete();
    sheet.Frame().SaveAllPages();
    CHECK(StoredProfiles() == L"B//B;Current//applied;");
}

TEST_CASE_FIXTURE(ProfilesSheet, "a profile that is added over the current one keeps its paper")
{
    test::Check(sheet.Show(kPaperPage).Item(IDC_PAPER_LANDSCAPE));
    sheet.Show(kProfilesPage);
    Press(IDC_PROFILES_ADD, 0, {EnterName(L"Current"), Agree});
    REQUIRE(sheet.PressOk());
    CHECK(test::StoredProfile().GetInt(L"DevMode.Orientation") == DMORIENT_LANDSCAPE);
}

TEST_CASE_FIXTURE(ProfilesSheet, "the current profile can be renamed but not removed")
{
    Edit(1, {EnterName(L"Work", L"mine")});
    CHECK(CurrentName() == L"Work");
    Press(IDC_PROFILES_REMOVE, 1, {[](CWindow box) {
              CHECK(test::MessageBoxText(box).starts_with(L"You cannot remove the current profile."));
              test::PressButton(box, IDOK);
          }});
    REQUIRE(sheet.PressOk());
    CHECK(StoredProfiles() == L"B//B;Work/mine/Current;");
}

TEST_CASE_FIXTURE(ProfilesSheet, "a profile that takes the current one's name is applied")
{
    SUBCASE("by renaming")
    {
        Edit(0, {EnterName(L"current"), Agree});
    }
    SUBCASE("by importing")
    {
        const ProfileRecord record(L"current");
        record.settings.SetString(L"DocInfo.Title", L"B");
        REQUIRE(SaveProfileFile(record, (chosenFile = folder / L"profile.ppr").c_str()));
        Press(IDC_PROFILES_REMOVE, 0, {Agree});
        PressForFile(
            IDC_PROFILES_IMPORT, 0,
            {test::ExpectMessage(L"Profile named 'current' already exists. Do you want to overwrite it?", IDYES)});
    }
    CHECK(test::TextOf(title) == L"B");
    REQUIRE(sheet.PressOk());
    CHECK(StoredProfiles() == L"current//B;");
}

TEST_CASE_FIXTURE(ProfilesSheet, "names that no profile can have are refused")
{
    const auto refuse = [](std::wstring name, std::wstring message) {
        return [=](CWindow dialog) {
            test::Type(dialog.Item(IDC_ADD_PROFILE_NAME), name);
            {
                const test::ModalDialogs box{test::ExpectMessage(message)};
                test::PressButton(dialog, IDOK);
            }
            test::PressButton(dialog, IDCANCEL);
        };
    };
    Press(IDC_PROFILES_ADD, 0, {refuse(L"  ", L"Profile's name cannot be empty!")});
    Edit(0, {refuse(L"B\\Security", L"Profile's name cannot contain a backslash!")});

    // A record without a name of its own is written with the one in its settings.
    chosenFile = folder / L"profile.ppr";
    for (const std::wstring& name : {std::wstring(L"B\\Security"), std::wstring(256, L'x'), std::wstring()})
    {
        const ProfileRecord record;
        record.settings.SetString(L"Name", name);
        REQUIRE(SaveProfileFile(record, chosenFile.c_str()));
        PressForFile(IDC_PROFILES_IMPORT, 0);
    }
    CHECK(list.Send(LVM_GETITEMCOUNT) == 2);
    CHECK(StoredProfiles() == L"B//B;Current//Current;");
}
