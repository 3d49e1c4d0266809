#include "resources/frame/ids.h"
#include "resources/languages/ids.h"
#include "resources/paper/ids.h"
#include "settings_ui/frame/messages.h"
#include "settings_ui/frame/sheet_tab.h"
#include "tests/driver/spooler_printer.h"
#include "tests/support/sheet/sheet.h"

namespace
{

CRegKeyEx UserKey()
{
    return test::CreateKey(HKEY_CURRENT_USER, kDriverKeyPath);
}

std::wstring TabText(const test::Sheet& sheet, int index)
{
    wchar_t text[64] = {};
    TCITEMW item = {.mask = TCIF_TEXT, .pszText = text, .cchTextMax = std::size(text)};
    TabControlOf(sheet.Frame()).Send(TCM_GETITEMW, index, &item);
    return text;
}

void PressInList(CWindow list, WPARAM key, int times = 1)
{
    while (times-- > 0)
        list.Send(WM_KEYDOWN, key);
}

} // namespace

TEST_CASE("the profile that the DEVMODE names is made when it is missing")
{
    const test::CleanRegistry registry;
    for (const auto& [given, used] : {std::pair(L"Office", L"Office"), {L"", L"Current"}, {L"..\\Other", L"Current"}})
    {
        test::SheetOptions options;
        options.devmode.privatePart.SetProfileName(given);
        const test::Sheet sheet(options);
        CHECK(std::wstring(sheet.Devmode().privatePart.profileName) == used);
        CHECK(std::wstring(test::StoredProfile(used).GetString(L"Name")) == L"Current");
        CHECK(test::KeyExists(HKEY_CURRENT_USER, BuildProfileKeyPath(nullptr, used)->Text()));
    }
    DRVUI_Free(nullptr);
}

TEST_CASE("profiles are kept under the whole of a long printer name")
{
    const test::CleanRegistry registry;
    const std::wstring name(40, L'p');
    const test::SpoolerPrinter printer(name);
    const test::Sheet sheet({.printer = printer.Get()});
    CHECK(sheet.Object().shortPrinterName == name.substr(0, 31));
    CHECK(test::KeyExists(HKEY_CURRENT_USER, BuildProfileKeyPath(name.c_str(), L"Current")->Text()));
}

TEST_CASE("Apply stores the profile and tells the owner; a caller's mask stops the store")
{
    for (const uint32_t mask : {0u, kPageTable[kCustomFormsPage].maskBit})
    {
        const test::CleanRegistry registry;
        UserKey().SetString(L"PagesLayout", L"Paper;Custom Forms");
        const test::Sheet sheet({.pageMask = mask});
        CHECK(sheet.ListedPages().starts_with(mask ? L"Paper;|;" : L"Paper;Custom Forms"));
        test::Check(sheet.Show(kPaperPage).Item(IDC_PAPER_MIRROR_X));
        CHECK(sheet.IsModified());
        CHECK(sheet.PressApply());
        CHECK(test::StoredProfile().GetBool(L"Paper.MirrorX") == (mask == 0));
    }
}

TEST_CASE("a profile that cannot be stored is reported")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    sheet.Settings().Node()->MarkTreeIncomplete();
    const test::ModalDialogs answers{test::ExpectMessage(L"The settings profile could not be stored.")};
    CHECK(sheet.PressOk());
}

TEST_CASE("the PDF/A alert shows on the pages that PDF/A restricts")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    sheet.Settings().SetInt(L"General.Specification", -1);
    std::wstring alerted;
    for (uint32_t position = 0; position < kSimpleGeneralPage; ++position)
    {
        sheet.Show(static_cast<PagePosition>(position));
        if (sheet.Frame().CaptionBar().IsShown(Indicator::PdfA))
            alerted += kPageTable[position].listName + std::wstring(L";");
    }
    CHECK(alerted == L"Compression;Fonts;Overlays;Security;Default file append;Document Info;");
}

TEST_CASE("a mode switch shows a page, whatever was selected")
{
    const test::CleanRegistry registry;
    UserKey().SetString(L"PagesLayout", L"Languages");
    test::SheetOptions options;
    options.devmode.privatePart.advancedMode = 0;
    const test::Sheet sheet(options);
    sheet.Show(kCustomFormsPage);
    sheet.Devmode().privatePart.advancedMode = 1;
    sheet.Frame().Send(kModeChangedMessage);
    CHECK(sheet.ListedPages() == L"Languages");
    REQUIRE(sheet.Frame().CurrentPage());
    CHECK(sheet.Frame().CurrentPage()->IsVisible());
}

TEST_CASE("the machine's install values are copied to the user")
{
    const test::CleanRegistry registry;
    const CRegKeyEx machine = test::CreateKey(HKEY_LOCAL_MACHINE, kDriverKeyPath);
    machine.SetString(L"HelpPath", L"C:\\New");
    machine.SetString(L"InstallPath", L"C:\\SAME");
    UserKey().SetString(L"HelpPath", L"C:\\Old");
    UserKey().SetString(L"InstallPath", L"C:\\Same");
    const test::Sheet sheet;
    CStrBufW text;
    CHECK((ReadRegString(UserKey(), L"HelpPath", text) && text.View() == L"C:\\New"));
    CHECK((ReadRegString(UserKey(), L"InstallPath", text) && text.View() == L"C:\\Same"));
    CHECK(ReadLanguageChoice(UserKey()) == kFollowLocaleChoice);
}

TEST_CASE("the open dialog follows the language in the registry, and keeps what was typed")
{
    const test::CleanRegistry registry;
    UserKey().SetString(L"PagesLayout", L"Paper;Languages");
    const test::InstalledLanguage language{{L"Paper", L"Papier"},   {L"Settings", L"Optionen"}, {L"About", L"Info"},
                                           {L"Center", L"Mitte"},   {L"Book", L"Buch"},         {L"Auto", L"Selbst"},
                                           {L"&Portrait", L"&Hoch"}};
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kPaperPage);
    test::Type(page.Item(IDC_PAPER_RESOLUTION), L"123");
    test::Type(page.Item(IDC_PAPER_MARGIN), L"7.5");

    sheet.ChangeLanguage(test::InstalledLanguage::kId);
    CHECK(sheet.ListedPages() == L"Papier;Languages");
    CHECK(TabText(sheet, 0) + TabText(sheet, 1) == L"OptionenInfo");
    CHECK(test::TextOf(page.Item(IDC_PAPER_PORTRAIT)) == L"&Hoch");
    CHECK(test::EntriesOf(page.Item(IDC_PAPER_SHEET_SIZES)).starts_with(L"Selbst;Custom;"));
    CHECK(page.Item(IDC_PAPER_MARGIN).HasFocus());

    sheet.ChangeLanguage(0);
    CHECK(test::TextOf(page.Item(IDC_PAPER_PORTRAIT)) == L"&Portrait");
    CHECK(test::TextOf(page.Item(IDC_PAPER_RESOLUTION)) + test::TextOf(page.Item(IDC_PAPER_MARGIN)) == L"1237.5");

    // The sheet closes while the watcher waits for its message to be answered.
    UserKey().SetDWORD(kLanguageValue, test::InstalledLanguage::kId);
    CHECK(MsgWaitForMultipleObjects(0, nullptr, FALSE, test::kPatienceMs, QS_SENDMESSAGE) == WAIT_OBJECT_0);
}

TEST_CASE("the Languages page stores the choice")
{
    const test::CleanRegistry registry;
    const test::InstalledLanguage language{{L"<Default Language>", L"<Standard>"}};
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kLanguagesPage);
    const CWindow list = page.Item(IDC_LANGUAGES_LIST);
    CHECK(test::CellText(list, 1) + test::CellText(list, 1, 1) == L"Deutsch0x407");

    const auto choose = [&](int row, uint32_t choice) {
        test::SelectRow(list, row);
        test::PressButton(page, IDC_LANGUAGES_SET_DEFAULT);
        return test::PumpUntil([&] { return sheet.Frame().Language().AppliedChoice() == choice; });
    };
    CHECK(choose(1, 0x407));
    CHECK(test::CellText(list, 0) == L"<Standard>");
    CHECK(choose(0, 0));
    CHECK(choose(1, 0x407));

    // No file has the language of the tests' locale.
    test::Check(page.Item(IDC_LANGUAGES_FOLLOW_LOCALE));
    CHECK(test::PumpUntil([&] { return test::CellText(list, 0) == L"<Default Language>"; }));
    CHECK(ReadLanguageChoice(UserKey()) == kFollowLocaleChoice);
    CHECK_FALSE(list.IsEnabled());
}

TEST_CASE("Customize rearranges the list and keeps the current page")
{
    const test::CleanRegistry registry;
    UserKey().SetString(L"PagesLayout", L"Paper;Languages");
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kLanguagesPage);
    const test::ModalDialogs answers{[](CWindow dialog) {
        test::CheckLayoutAndTabOrder(dialog);
        test::SaveScreenshot(dialog, "customize");
        for (const int button :
             {IDC_CUSTOMIZE_UP, IDC_CUSTOMIZE_DOWN, IDC_CUSTOMIZE_DOWN, IDC_CUSTOMIZE_ADD, IDC_CUSTOMIZE_ADD})
            test::PressButton(dialog, button);
        PressInList(dialog.Item(IDC_CUSTOMIZE_AVAILABLE), VK_DOWN);
        test::PressButton(dialog, IDC_CUSTOMIZE_ADD);
        test::PressButton(dialog, IDC_CUSTOMIZE_REMOVE);
        test::PressButton(dialog, IDC_CUSTOMIZE_REMOVE);
        test::PressButton(dialog, IDOK);
    }};
    sheet.Frame().Send(kCustomizePagesMessage);
    CHECK(sheet.ListedPages() == L"Languages;|;Custom Forms");
    CHECK(page.IsVisible());
}

TEST_CASE("the pages list skips separators, scrolls, and asks its parent")
{
    test::HostDialog host;
    CPagesList list;
    REQUIRE(list.Create(host, RectAt(10, 10, 140, 150), 1));
    list.Fill(DefaultPageOrder(0), nullptr);

    PressInList(list, VK_DOWN, 3);
    CHECK(list.Selection() == 3);
    PressInList(list, VK_DOWN, 30);
    CHECK(list.Selection() == list.Count() - 1);
    CHECK(list.ItemRect(list.Selection()).bottom == list.ItemsArea().bottom);

    const int end = list.ScrollPosition();
    test::Click(list, {70, 6});
    CHECK(list.ScrollPosition() == end - HeightOf(list.ItemsArea()));

    host.onMessage = [](const Message& message) {
        return message.id == kSelectPageMessage ? MessageResult(1) : kNotHandled;
    };
    list.Select(0);
    CHECK(list.Selection() == list.Count() - 1);
}

TEST_CASE("the caption bar shows an indicator once, and closes gaps")
{
    test::HostDialog host;
    CPageCaptionBar bar;
    REQUIRE(bar.Create(host, RectAt(10, 10, 300, 100)));
    bar.SetIndicator(Indicator::PdfA, true);
    const test::Canvas alone = test::Canvas::OfWindow(bar);

    bar.SetIndicator(Indicator::PdfA, false);
    for (const Indicator indicator : {Indicator::Help, Indicator::PdfA, Indicator::PdfA})
        bar.SetIndicator(indicator, true);
    CHECK_FALSE((test::Canvas::OfWindow(bar) == alone));
    bar.SetIndicator(Indicator::Help, false);
    CHECK((test::Canvas::OfWindow(bar) == alone));
}
