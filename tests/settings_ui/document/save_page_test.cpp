#include "driver/registry/reg_key.h"
#include "foundation/scope_exit.h"
#include "foundation/windows/folders.h"
#include "resources/save/ids.h"
#include "settings_ui/pages/save/pdf_file_name.h"
#include "tests/support/import_hook.h"
#include "tests/support/sheet/sheet.h"
#include "ui/controls/themed_button.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace
{

// Takes the place of a user who picks the item that begins with `wanted`, if it is enabled.
struct MenuChoice
{
    explicit MenuChoice(std::wstring text) { wanted = std::move(text); }

    static BOOL WINAPI Track(HMENU menu, UINT, int, int, int, HWND, const RECT*)
    {
        for (int index = 0; index < GetMenuItemCount(menu); ++index)
        {
            wchar_t text[MAX_PATH] = {};
            GetMenuStringW(menu, index, text, MAX_PATH, MF_BYPOSITION);
            if (std::wstring_view(text).starts_with(wanted) && !(GetMenuState(menu, index, MF_BYPOSITION) & MF_GRAYED))
                return GetMenuItemID(menu, index);
        }
        return 0;
    }

    static inline std::wstring wanted;
    test::ImportHook<decltype(TrackPopupMenu)> hook{L"user32.dll", "TrackPopupMenu", Track};
};

void DropDown(CWindow button, const wchar_t* item)
{
    const MenuChoice choice(item);
    ButtonDropDownNotification notification = {{button, static_cast<UINT_PTR>(button.Id()), kButtonDropDown}, {}};
    button.Parent().Send(WM_NOTIFY, button.Id(), &notification);
}

LPITEMIDLIST WINAPI ChooseWindowsFolder(BROWSEINFOW*)
{
    return ILCreateFromPathW(L"C:\\windows");
}

void WriteUserText(const wchar_t* path, const wchar_t* name, const std::wstring& text)
{
    CRegKeyEx key;
    REQUIRE(key.Create(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS) == ERROR_SUCCESS);
    key.SetString(name, text.c_str());
}

} // namespace

TEST_CASE("a name template becomes a file name")
{
    CHECK(MakePdfFileName(L"a:b|c\"*/<>?").View() == L"a_b_c______.pdf");
    CHECK(MakePdfFileName(L"dir\\name").View() == L"dir\\name.pdf");
    CHECK(MakePdfFileName(L"").View() == L".pdf");
}

TEST_CASE("each save type enables its own options")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kSavePage);
    CHECK(test::EntriesOf(page.Item(IDC_SAVE_TYPE)).starts_with(L"Use pdfLodger\u2122 for"));
    CHECK_FALSE(page.Item(IDC_SAVE_START).IsVisible());
    CHECK_FALSE(page.Item(IDC_SAVE_APP_PARAMS).IsEnabled());
    test::ChooseEntry(page.Item(IDC_SAVE_WHEN_EXISTS), 2);
    test::Check(page.Item(IDC_SAVE_CUSTOM_APP));
    test::CheckLayoutAndTabOrder(page);
    test::SaveScreenshot(sheet.Window(), "save_page_numbered");

    for (const int type : {0, 1, 3, 2})
    {
        test::ChooseEntry(page.Item(IDC_SAVE_TYPE), type);
        for (const int id : {IDC_SAVE_FILE, IDC_SAVE_MACRO, IDC_SAVE_STRIP_PATH})
            CHECK(page.Item(id).IsEnabled() == (type >= 2));
        for (const int id : {IDC_SAVE_BROWSE_PATH, IDC_SAVE_START, IDC_SAVE_CUSTOM_APP, IDC_SAVE_APP_PARAMS})
            CHECK(page.Item(id).IsEnabled() == (type == 2));
    }

    test::Type(page.Item(IDC_SAVE_START), L"70000");
    REQUIRE(sheet.PressOk());
    const test::StoredProfile stored;
    CHECK(stored.GetInt(L"Save.AutoNumber.Start") == 9999);
    CHECK(stored.GetInt(L"Save.RunCustom") == 1);
    CHECK(TextView(stored.GetString(L"Save.Path")) == L"");
}

TEST_CASE("the folder is shown expanded and stored with its macro")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kSavePage);
    const auto storedPath = [&] { return TextView(sheet.Settings().GetString(L"Save.Path")); };
    sheet.ApplyProfile(ProfileRecord(L"Other"));
    CHECK(storedPath() == L"%MyDocuments%");

    DropDown(page.Item(IDC_SAVE_BROWSE_PATH), L"Temp Folder");
    CHECK(storedPath() == L"%Temp%");
    CHECK(test::TextOf(page.Item(IDC_SAVE_PATH)) == GetStandardFolder(StandardFolder::Temp).Text());
    CHECK(sheet.IsModified());

    const test::ImportHook<decltype(SHBrowseForFolderW)> browse(L"shell32.dll", "SHBrowseForFolderW",
                                                                ChooseWindowsFolder);
    test::PressButton(page, IDC_SAVE_BROWSE_PATH);
    CHECK(storedPath() == L"C:\\windows");

    DropDown(page.Item(IDC_SAVE_BROWSE_PATH), L"Last &Used Path");
    CHECK_FALSE(sheet.Settings().GetBool(L"Save.UseLastPath"));
    test::Check(page.Item(IDC_SAVE_SHOW_DIALOG), false);
    DropDown(page.Item(IDC_SAVE_BROWSE_PATH), L"Last &Used Path");
    CHECK_FALSE(sheet.Settings().GetBool(L"Save.UseLastPath"));
}

TEST_CASE("a macro goes in at the caret, and the example follows")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kSavePage);
    test::Type(page.Item(IDC_SAVE_FILE), L"a:");
    const MenuChoice choice(L"Document &Name");
    test::PressButton(page, IDC_SAVE_MACRO);
    CHECK(test::TextOf(page.Item(IDC_SAVE_FILE)) == L"a:%[DocName]");
    CHECK(test::TextOf(page.Item(IDC_SAVE_EXAMPLE)) == MakePdfFileName(L"a_%[DocName]").Text());
}

TEST_CASE("the application menu offers the viewers that are installed")
{
    const test::CleanRegistry registry;
    const ScopeExit cleanUp([] {
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Adobe");
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Brimvale Software\\RADIrevav");
    });
    const test::TempFolder folder;
    test::WriteWholeFile(folder / L"ACRORD32.EXE", {});
    WriteUserText(L"Software\\Brimvale Software\\RADIrevav", L"InstallPath", L"C:\\Viewer");
    WriteUserText(L"Software\\Adobe\\Acrobat Reader\\9.0\\InstallPath", nullptr, folder.Path());
    WriteUserText(L"Software\\Adobe\\Adobe Acrobat\\8.0\\InstallPath", nullptr, folder.Path());

    const test::Sheet sheet;
    const CWindow button = sheet.Show(kSavePage).Item(IDC_SAVE_BROWSE_APP);
    const auto choose = [&](const wchar_t* item) {
        DropDown(button, item);
        return std::wstring(sheet.Settings().GetString(L"Save.AppName"));
    };
    CHECK(choose(L"Adobe Acrobat 8.0") == L"");
    CHECK(choose(L"PDF-Quillet Viewer") == L"C:\\Viewer\\PDFQLview.exe");
    CHECK(choose(L"Acrobat Reader 9.0") == folder / L"ACRORD32.EXE");
}
