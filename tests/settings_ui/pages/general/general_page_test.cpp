/*
 * Works the controls of the two General pages and checks what they leave in the settings tree, the
 * device mode and the stored profile. Each test sets up a CleanRegistry before its Sheet, so that
 * the sheet is destroyed first. Settings() gives the live values during an edit, while
 * StoredProfile is read after PressOk to see what was saved. The number in a field and the one in
 * its key can differ, as page 2000 is stored as 1999.
 */
#include "driver/settings/schema.h"
#include "resources/compression/ids.h"
#include "resources/general/ids.h"
#include "resources/paper/ids.h"
#include "settings_ui/pages/general/transitions.h"
#include "tests/support/sheet/sheet.h"

TEST_CASE("every type and mode of transition stores the number that the schema has for its name")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kGeneralPage);
    const CWindow modeList = page.Item(IDC_GENERAL_TRANSITION_MODE);
    const CParamTree named(kProfileTable);

    // The entry's index runs along with the table, so the box must list the types in the order of
    // TransitionTypes().
    for (int type = 0; const auto& [typeName, modes] : TransitionTypes())
    {
        test::ChooseEntry(page.Item(IDC_GENERAL_TRANSITION_TYPE), type++);
        CHECK(modeList.IsEnabled() == !modes.empty());
        for (size_t mode = 0; mode < std::max<size_t>(modes.size(), 1); ++mode)
        {
            // The first mode is not chosen here: picking the type must already have selected and
            // stored it. A type without modes gets this one pass too.
            if (mode != 0)
                test::ChooseEntry(modeList, static_cast<int>(mode));
            // The schema spells a style as both texts run together without spaces, so Left Up ends
            // a name as LeftUp. The separate tree turns that name into the number to expect.
            std::wstring name = test::TextOf(page.Item(IDC_GENERAL_TRANSITION_TYPE)) + test::TextOf(modeList);
            std::erase(name, L' ');
            INFO(test::Describe(name));
            REQUIRE(named.SetString(L"General.TransitionStyle", name));
            CHECK(sheet.Settings().GetInt(L"General.TransitionStyle") == named.GetInt(L"General.TransitionStyle"));
        }
    }
}

TEST_CASE("the General page's controls reach their keys, and outlast a change of language")
{
    const test::CleanRegistry registry;
    const test::InstalledLanguage language{{L"Wipe", L"Wischen"}};
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kGeneralPage);
    CHECK_FALSE(page.Item(IDC_GENERAL_LEVEL).IsVisible());

    test::Type(page.Item(IDC_GENERAL_PAGE_DURATION), L"2.5");
    CHECK(sheet.IsModified());
    test::ChooseEntry(page.Item(IDC_GENERAL_SPECIFICATION), 6);
    CHECK(sheet.Object().IsPdfA());
    test::ChooseEntry(page.Item(IDC_GENERAL_FULL_SCREEN), 3);
    test::ChooseEntry(page.Item(IDC_GENERAL_PAGE_MODE), 2);
    CHECK_FALSE(page.Item(IDC_GENERAL_FULL_SCREEN).IsEnabled());
    test::ChooseEntry(page.Item(IDC_GENERAL_MAGNIFICATION), 5);
    test::ChooseEntry(page.Item(IDC_GENERAL_TRANSITION_TYPE), 4);
    test::Type(page.Item(IDC_GENERAL_LEVEL), L"9000");
    test::Type(page.Item(IDC_GENERAL_FIRST_PAGE), L"2000");
    test::Check(page.Item(IDC_GENERAL_HIDE_UI));
    test::CheckLayoutAndTabOrder(page);

    // Edits are still pending here, so the change must relabel the entries without losing a
    // selection or a typed value.
    sheet.ChangeLanguage(test::InstalledLanguage::kId);
    CHECK(test::TextOf(page.Item(IDC_GENERAL_TRANSITION_TYPE)) == L"Wischen");
    CHECK(test::SelectionOf(page.Item(IDC_GENERAL_SPECIFICATION)) == 6);
    REQUIRE(sheet.PressOk());

    const test::StoredProfile stored;
    // Several values differ from what was entered: 2.5 becomes 2500, page 2000 becomes 1999, a
    // level of 9000 is held to 6400, and specification entry 6 is stored as -1. FullScreenMode
    // keeps its 3 although page mode 2 disabled the box.
    const std::pair<const wchar_t*, int32_t> expected[] = {
        {L"Specification", -1},        {L"PageMode", 2},      {L"FullScreenMode", 3},
        {L"MagnificationLevel", 6400}, {L"OpenToPage", 1999}, {L"PageDuration", 2500},
        {L"TransDuration", 1000},      {L"HideUI", 1},        {L"FitWindow", 0},
    };
    for (const auto& [key, value] : expected)
        CHECK_MESSAGE(stored.Find(L"General").GetInt(key) == value, test::Describe(key));
}

TEST_CASE("the General page shows values that are out of range as the nearest that make sense")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kGeneralPage);
    const ProfileRecord profile(L"Odd");
    profile.settings.SetInt(L"General.Specification", 9);
    profile.settings.SetInt(L"General.TransitionStyle", 0xFF03);
    // The field shows the key plus one, so INT32_MAX would overflow if it were raised before being
    // limited to 10000.
    profile.settings.SetInt(L"General.OpenToPage", INT32_MAX);
    sheet.ApplyProfile(profile);
    CHECK(test::SelectionOf(page.Item(IDC_GENERAL_SPECIFICATION)) == 0);
    CHECK(test::TextOf(page.Item(IDC_GENERAL_TRANSITION_TYPE)) == L"Replace");
    CHECK(test::TextOf(page.Item(IDC_GENERAL_FIRST_PAGE)) == L"10000");

    profile.settings.SetInt(L"General.Specification", -3);
    profile.settings.SetInt(L"General.TransitionStyle", 0x0403);
    sheet.ApplyProfile(profile);
    CHECK(test::SelectionOf(page.Item(IDC_GENERAL_SPECIFICATION)) == CB_ERR);
    CHECK(test::TextOf(page.Item(IDC_GENERAL_TRANSITION_MODE)) == L"Left Up");
}

TEST_CASE("the two General pages hand over to each other")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow advanced = sheet.Show(kGeneralPage);
    test::Check(advanced.Item(IDC_GENERAL_ADVANCED), false);
    CHECK(sheet.Devmode().privatePart.advancedMode == 0);
    CHECK(sheet.IsModified());

    const CWindow simple = *sheet.Frame().CurrentPage();
    test::ChooseEntry(simple.Item(IDC_SIMPLE_COMPRESSION), 4);
    // The tree still holds 0 after the choice. The 4 must be stored by the time OK is done, even
    // though the simple page is hidden again by then.
    CHECK(sheet.Settings().GetInt(L"Simple.Compression") == 0);
    test::Check(simple.Item(IDC_GENERAL_ADVANCED), true);
    CHECK(advanced.IsVisible());
    CHECK(advanced.Item(IDC_GENERAL_ADVANCED).IsChecked());
    // Each page has its own box under the same id, so the hidden one must go back to unchecked to
    // be right when it is next shown.
    CHECK_FALSE(simple.Item(IDC_GENERAL_ADVANCED).IsChecked());

    REQUIRE(sheet.PressOk());
    CHECK(test::StoredProfile().GetInt(L"Simple.Compression") == 4);
}

TEST_CASE("the caller can lock the advanced mode")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet({.pageMask = DrvUiInterface::kLockModeSwitch});
    CHECK_FALSE(sheet.Show(kGeneralPage).Item(IDC_GENERAL_ADVANCED).IsEnabled());
}

TEST_CASE("a duration that is finer than its field survives being shown")
{
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    // Written before the page is shown, so that the page loads it. A field that wrote back its
    // rounded text on OK would lose the 250.
    sheet.Settings().SetInt(L"General.TransDuration", 250);
    sheet.Show(kGeneralPage);
    REQUIRE(sheet.PressOk());
    CHECK(test::StoredProfile().GetInt(L"General.TransDuration") == 250);
}

TEST_CASE("a number pasted with a minus sign into a field for positive numbers becomes the field's least value")
{
    struct Case
    {
        PagePosition page;
        int field;
        const wchar_t* pasted;
        const wchar_t* shown;
    };
    // Two rows have more digits than 64 bits can hold, and 4294967291 is 2^32 - 5, which 32 bits
    // would take for -5 and show as 1. A number within range keeps its text, spaces and plus sign
    // included.
    const Case cases[] = {
        {kGeneralPage, IDC_GENERAL_FIRST_PAGE, L"-5", L"1"},
        {kGeneralPage, IDC_GENERAL_FIRST_PAGE, L"-99999999999999999999999", L"1"},
        {kGeneralPage, IDC_GENERAL_FIRST_PAGE, L"99999999999999999999999", L"10000"},
        {kGeneralPage, IDC_GENERAL_FIRST_PAGE, L"4294967291", L"10000"},
        {kGeneralPage, IDC_GENERAL_FIRST_PAGE, L"", L"1"},
        {kGeneralPage, IDC_GENERAL_FIRST_PAGE, L"  +42", L"  +42"},
        {kPaperPage, IDC_PAPER_SCALING, L"-5", L"10"},
        {kPaperPage, IDC_PAPER_RESOLUTION, L"-5", L"50"},
        {kCompressionPage, IDC_COMPRESSION_QUALITY, L"-5", L"1"},
    };
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    // One sheet serves all rows, so the corrected scaling, resolution and quality are still there
    // for the checks after OK.
    for (const auto& [position, id, pasted, shown] : cases)
    {
        CAPTURE(id);
        CAPTURE(test::Describe(pasted));
        const CWindow field = sheet.Show(position).Item(id);
        test::Paste(field, pasted);
        test::Leave(field);
        CHECK(test::TextOf(field) == shown);
        if (position == kGeneralPage && std::wstring_view(pasted) == L"-5")
            test::SaveScreenshot(sheet.Window(), "general_negative_page");
    }

    // Taken as it stands, without leaving the field first.
    const CWindow page = sheet.Show(kGeneralPage);
    test::Paste(page.Item(IDC_GENERAL_FIRST_PAGE), L"-5");
    REQUIRE(sheet.PressOk());
    const test::StoredProfile stored;
    CHECK(stored.GetInt(L"General.OpenToPage") == 0);
    CHECK(stored.GetInt(L"Compression.Color.JPEGQuality") == 1);
    CHECK(std::pair(sheet.Devmode().privatePart.dpi, sheet.Devmode().privatePart.scale) == std::pair(50, 10));
}
