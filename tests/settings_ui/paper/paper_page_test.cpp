/*
 * Tests the Paper page, its layout panels and the Custom Forms page, from the control to the key
 * and on to the page size that the driver reports. Most tests run on PaperFixture, which shows the
 * page with two custom forms in place and refers to the sheet's own device mode, so later reads
 * see current values. Lengths in the Paper keys are tenths of a millimetre and PageScale is in
 * tenths of a percent, whatever unit the fields show. Custom forms are known by their place in the
 * CustomForms list, so removing one shifts the numbers of those after it.
 */
#include "driver/devmode/paper_size.h"
#include "driver/exports/driver_api.h"
#include "resources/paper/ids.h"
#include "settings_ui/previews/paper_preview.h"
#include "tests/support/sheet/sheet.h"

namespace
{

// Form n of the CustomForms list, counted from 0, has the paper code 356 + n, and damaged forms
// count too: Poster, the fourth, is 359.
constexpr int kFirstCustomCode = 356;

void AddForm(ParamRef profile, const wchar_t* name, int32_t width, int32_t height, FormUnit unit)
{
    const ParamRef form = profile.Find(L"CustomForms").AddItem();
    form.SetString(L"Name", name);
    form.SetInt(L"Width", width);
    form.SetInt(L"Height", height);
    form.SetInt(L"Unit", ToUnderlying(unit));
}

// Members are built from the top down: the page, the references and the keys come from the sheet,
// and the sheet needs the cleaned registry, so their order must stay.
struct PaperFixture
{
    // The page is already up when the forms are added, hence the return to it. Card gets the code
    // 356 and Label 357.
    PaperFixture()
    {
        AddForm(sheet.Settings(), L"Card", 8267, 5000, FormUnit::ThousandthInch);
        AddForm(sheet.Settings(), L"Label", 1000, 500, FormUnit::TenthMillimetre);
        sheet.LeaveAndReturn();
    }

    // Of whichever panel is shown.
    CWindow PanelItem(int id) const
    {
        // The panels are child dialogs of the page, and #32770 is the window class of dialogs.
        // Passing the last one found moves on to the next, until one is visible or none is left.
        CWindow panel = FindWindowExW(page, nullptr, L"#32770", nullptr);
        while (panel && !panel.IsVisible())
            panel = FindWindowExW(page, panel, L"#32770", nullptr);
        return panel.Item(id);
    }

    // As the printer reports it after Apply.
    SIZE AppliedPageSize() const
    {
        // OK saves the pages into the device mode, which the driver then validates into a copy and
        // measures. The result is in tenths of a millimetre: Letter, 8.5 inches wide, gives 2159.
        REQUIRE(sheet.PressOk());
        DrvDevmode validated = {};
        DAPI_2k_ValidateSetDrvDM(nullptr, kDefaultDeviceName, &devmode, &validated.publicPart);
        int32_t width = 0;
        int32_t height = 0;
        DAPI_2k_GetPageSize(&validated.publicPart, &width, &height, FALSE);
        return {width, height};
    }

    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kPaperPage);
    const DEVMODEW& devmode = sheet.Devmode().publicPart;
    const DrvPrivateDevmode& privatePart = sheet.Devmode().privatePart;
    const ParamRef keys = sheet.Settings().Find(L"Paper");
};

} // namespace

TEST_CASE_FIXTURE(PaperFixture, "the chosen paper is the printer's page size")
{
    SUBCASE("a built-in form")
    {
        test::ChooseEntry(page.Item(IDC_PAPER_FORMS), kLetterFormIndex);
        CHECK(test::TextOf(page.Item(IDC_PAPER_SIZE_TEXT)) == L"Letter/ANSI A (8.500 x 11.000 inch)");
        CHECK(AppliedPageSize() == SIZE{2159, 2794});
        CHECK(devmode.dmPaperSize == DMPAPER_LETTER);
        CHECK(devmode.dmFields == 0x10C13);
    }
    SUBCASE("a custom form")
    {
        test::ChooseEntry(page.Item(IDC_PAPER_FORMS), kBuiltInFormCount + 1);
        CHECK(AppliedPageSize() == SIZE{1000, 500});
        CHECK(devmode.dmPaperSize == kFirstCustomCode + 1);
    }
    SUBCASE("a user size beyond a signed short, typed without hurting the margin")
    {
        // The margin is set first, so that the 4 on the way to 4000 makes a paper of 4 mm, too
        // narrow for margins of 20 mm. The margin must outlast that moment.
        test::Type(page.Item(IDC_PAPER_MARGIN), L"20");
        test::Check(page.Item(IDC_PAPER_CUSTOM));
        test::Type(page.Item(IDC_PAPER_WIDTH), L"4");
        test::Type(page.Item(IDC_PAPER_WIDTH), L"4000");
        CHECK(AppliedPageSize() == SIZE{40000, 2970});
        // 40000 tenths of a millimetre exceed the 32767 that a short can hold, so the public field
        // stays at its limit and customWidth carries the true width.
        CHECK(std::pair(devmode.dmPaperWidth, privatePart.customWidth) == std::pair(short{INT16_MAX}, 40000));
        CHECK(devmode.dmFields == 0xC1F);
        CHECK(privatePart.margin == 200);
    }
}

TEST_CASE_FIXTURE(PaperFixture, "a damaged form is not offered, and the forms after it keep their codes")
{
    // A negative width keeps the form out of the boxes but not out of the count. Poster is
    // therefore entry kBuiltInFormCount + 2, while its code is 356 + 3.
    AddForm(sheet.Settings(), L"Damaged", -1, 2970, FormUnit::TenthMillimetre);
    AddForm(sheet.Settings(), L"Poster", 4000, 6000, FormUnit::TenthMillimetre);
    constexpr int kPosterCode = kFirstCustomCode + 3;
    sheet.Devmode().publicPart.dmPaperSize = kPosterCode;
    sheet.LeaveAndReturn();

    const CWindow forms = page.Item(IDC_PAPER_FORMS);
    CHECK(test::EntriesOf(forms).ends_with(L";Card;Label;Poster"));
    CHECK(test::EntriesOf(page.Item(IDC_PAPER_SHEET_SIZES)).ends_with(L";Card;Label;Poster"));
    CHECK(test::SelectionOf(forms) == kBuiltInFormCount + 2);
    CHECK(test::TextOf(page.Item(IDC_PAPER_SIZE_TEXT)) == L"Poster (400.0 x 600.0 mm)");

    test::ChooseEntry(forms, kBuiltInFormCount + 1);
    CHECK(devmode.dmPaperSize == kFirstCustomCode + 1);
    test::ChooseEntry(forms, kBuiltInFormCount + 2);
    CHECK(devmode.dmPaperSize == kPosterCode);
    CHECK(AppliedPageSize() == SIZE{4000, 6000});
}

TEST_CASE_FIXTURE(PaperFixture, "numbers are corrected on leaving, and taken on saving")
{
    test::TypeAndLeave(page.Item(IDC_PAPER_RESOLUTION), L"2401");
    CHECK(test::TextOf(page.Item(IDC_PAPER_RESOLUTION)) == L"2400");
    test::TypeAndLeave(page.Item(IDC_PAPER_SCALING), L"5");
    CHECK(test::TextOf(page.Item(IDC_PAPER_SCALING)) == L"10");
    test::TypeAndLeave(page.Item(IDC_PAPER_MARGIN), L"99");
    CHECK(test::TextOf(page.Item(IDC_PAPER_MARGIN)) == L"52.5");

    test::Type(page.Item(IDC_PAPER_RESOLUTION), L"144");
    // Neither field is left after this, so saving must take and correct the numbers by itself: 144
    // stands, and 401 gives way to 100.
    SetDlgItemInt(page, IDC_PAPER_SCALING, 401, FALSE);
    REQUIRE(sheet.Frame().SaveAllPages());
    CHECK(devmode.dmPrintQuality == 144);
    CHECK(devmode.dmScale == 100);
}

TEST_CASE_FIXTURE(PaperFixture, "a profile survives being shown in other units and saved")
{
    ProfileRecord profile(L"Odd");
    // These lengths are not round in inches, and the values belong to several panels, of which one
    // is shown. A page that wrote back its rounded texts or reset its hidden panels would alter
    // some of them.
    const std::pair<const wchar_t*, int32_t> values[] = {
        {L"DevMode.PapSize", DMPAPER_USER}, {L"DevMode.CWidth", 9001},  {L"DevMode.CHeight", 7003},
        {L"DevMode.Margin", 1234},          {L"DevMode.Units", 0},      {L"Paper.Fit", 0},
        {L"Paper.PageScale", 10},           {L"Paper.Nup", 3},          {L"Paper.NupOrder", 3},
        {L"Paper.SheetSizeIndex", -2},      {L"Paper.SheetWidth", 333}, {L"Paper.GutterSize", 77},
        {L"Paper.BookletType", 1},          {L"Paper.SheetsInBook", 9},
    };
    for (const auto& [key, value] : values)
        REQUIRE(profile.settings.SetInt(key, value));
    sheet.ApplyProfile(profile);
    // 33.3 mm / 25.4 = 1.311 inches, as unit 0 shows it. The loop then visits units 2 and 1 and
    // ends on 0, the profile's own.
    CHECK(test::TextOf(page.Item(IDC_PAPER_SHEET_WIDTH)) == L"1.311");
    for (const int unit : {2, 1, 0})
        test::ChooseEntry(page.Item(IDC_PAPER_UNITS), unit);

    CHECK(AppliedPageSize() == SIZE{9001, 7003});
    CHECK(privatePart.margin == 1234);
    CHECK(test::FirstDifference(keys, profile.settings.Find(L"Paper")) == L"");
}

TEST_CASE_FIXTURE(PaperFixture, "stored nonsense is shown as the first choice")
{
    ProfileRecord profile(L"Broken");
    // INT32_MIN has no positive counterpart, so negating it would overflow. The sheet height of 0
    // further down tries the scaling for a division by zero.
    for (const wchar_t* key :
         {L"Paper.LayoutType", L"Paper.Nup", L"Paper.BookletType", L"Paper.PageScale", L"Paper.LeftPos"})
        profile.settings.SetInt(key, INT32_MIN);
    profile.settings.SetInt(L"Paper.Fit", 0);
    profile.settings.SetInt(L"Paper.SheetSizeIndex", -2);
    profile.settings.SetInt(L"Paper.SheetHeight", 0);
    sheet.ApplyProfile(profile);
    CHECK(PanelItem(IDC_NORMAL_FIT).Exists());
    REQUIRE(sheet.PressOk());
    CHECK(keys.GetInt(L"BookletType") == 0);
}

TEST_CASE_FIXTURE(PaperFixture, "width, height, scale and the preview follow each other")
{
    test::Check(PanelItem(IDC_NORMAL_FIT), false);
    // 105 of 210 mm is 50.0 percent, kept as 500. The height follows as half of 297, and centring
    // leaves (210 - 105) / 2 = 52.5 on the left.
    test::Type(PanelItem(IDC_NORMAL_WIDTH), L"105");
    CHECK(keys.GetInt(L"PageScale") == 500);
    CHECK(test::TextOf(PanelItem(IDC_NORMAL_HEIGHT)) + L" " + test::TextOf(PanelItem(IDC_NORMAL_LEFT)) ==
          L"148.5 52.5");
    // A centred page cannot be moved, so this comes before the drag.
    test::Check(PanelItem(IDC_NORMAL_CENTER), false);

    const CWindow preview = page.Item(IDC_PAPER_PREVIEW);
    const RECT rect = GetPageRect(ReadPaperLayout(sheet.Settings(), sheet.Devmode()), preview.ClientRect());
    test::Drag(preview, {rect.left + 20, rect.top + 20}, {rect.left + 40, rect.top + 50});
    const int32_t left = keys.GetInt(L"LeftPos");
    CHECK(left > 0);
    CHECK(test::TextOf(PanelItem(IDC_NORMAL_LEFT)) == FormatFixedPoint(left, kMillimetreScale).Text());
    test::CheckLayoutAndTabOrder(page);
    test::SaveScreenshot(sheet.Window(), "paper_normal");

    // The button goes down where the drag above ended, and the mouse moves 30 pixels on. LeftPos
    // follows at once; Escape brings the old value back, and the release must not change it again.
    test::PressMouse();
    test::MoveMouse(preview, {rect.left + 70, rect.top + 50});
    CHECK(keys.GetInt(L"LeftPos") > left);
    test::PressKey(VK_ESCAPE);
    test::ReleaseMouse();
    CHECK(keys.GetInt(L"LeftPos") == left);
    // Shift makes the arrow change the scale and not the position, here from 500 to 510.
    test::PressKey(VK_DOWN, {VK_SHIFT});
    CHECK(test::TextOf(PanelItem(IDC_NORMAL_SCALE)) == L"51.0");
    CHECK_FALSE(sheet.IsModified());
}

TEST_CASE_FIXTURE(PaperFixture, "the n-up and booklet panels")
{
    test::ChooseEntry(page.Item(IDC_PAPER_LAYOUT_TYPE), 1);
    CHECK_FALSE(PanelItem(IDC_NUP_ORDER).IsEnabled());
    test::ChooseEntry(PanelItem(IDC_NUP_COUNT), 3);
    test::ChooseEntry(PanelItem(IDC_NUP_ORDER), 3);
    test::Check(PanelItem(IDC_NUP_BORDERS));
    test::CheckLayoutAndTabOrder(page);
    test::SaveScreenshot(sheet.Window(), "paper_nup");
    // This count has only two orders to offer, so the order 3 chosen before no longer exists and
    // falls back to 0.
    test::ChooseEntry(PanelItem(IDC_NUP_COUNT), 1);
    CHECK(test::EntriesOf(PanelItem(IDC_NUP_ORDER)) == L"Left To Right;Right To Left");
    CHECK(keys.GetInt(L"NupOrder") == 0);

    test::ChooseEntry(page.Item(IDC_PAPER_LAYOUT_TYPE), 2);
    test::ChooseEntry(PanelItem(IDC_BOOKLET_TYPE), 1);
    test::CheckLayoutAndTabOrder(page);
    test::SaveScreenshot(sheet.Window(), "paper_booklet");
    test::Type(PanelItem(IDC_BOOKLET_SHEETS), L"99");
    test::Type(PanelItem(IDC_BOOKLET_GUTTER), L"3");
    REQUIRE(sheet.PressOk());
    const test::StoredProfile stored;
    CHECK(stored.GetInt(L"Paper.SheetsInBook") == 64);
    CHECK(stored.GetInt(L"Paper.GutterSize") == 30);
}

TEST_CASE_FIXTURE(PaperFixture, "custom forms are added and edited")
{
    const CWindow forms = sheet.Show(kCustomFormsPage);
    const CWindow list = forms.Item(IDC_FORMS_LIST);
    // The answers are used in turn and must be in place before a button is pressed, since a modal
    // dialog holds up the press until it is closed.
    const test::ModalDialogs answers{
        [](CWindow dialog) {
            test::SaveScreenshot(dialog, "custom_form");
            test::Type(dialog.Item(IDC_FORM_HEIGHT), L"6");
            test::PressButton(dialog, IDOK);
        },
        [](CWindow dialog) {
            // The message opens over the dialog and needs an answer of its own. 30X42 is neither
            // Card nor Label, so the name is compared with more than the custom forms.
            const test::ModalDialogs refusal{test::ExpectMessage(L"Name of custom form must be unique.")};
            test::Type(dialog.Item(IDC_FORM_NAME), L"30X42");
            test::PressButton(dialog, IDOK);
            test::Type(dialog.Item(IDC_FORM_NAME), std::wstring(40, L'n'));
            test::PressButton(dialog, IDOK);
        },
    };
    // With no row selected the button must open nothing; a dialog here would use up the first
    // answer.
    test::PressButton(forms, IDC_FORMS_EDIT);
    test::SelectRow(list, 0);
    test::PressButton(forms, IDC_FORMS_EDIT);
    CHECK(test::CellText(list, 0, 2) == L"8.267 x 6.000");

    test::PressButton(forms, IDC_FORMS_ADD);
    CHECK(test::CellText(list, 2) == std::wstring(31, L'n'));
    CHECK(test::CellText(list, 2, 1) + L" " + test::CellText(list, 2, 2) == L"210.0 x 297.0 8.268 x 11.693");
    test::SaveScreenshot(sheet.Window(), "custom_forms");
}

TEST_CASE_FIXTURE(PaperFixture, "paper and sheet follow their form when one is removed")
{
    test::ChooseEntry(page.Item(IDC_PAPER_FORMS), kBuiltInFormCount + 1);
    // This box has two entries ahead of the forms, for the indexes -2 and -1, so entry
    // kBuiltInFormCount + 3 is index kBuiltInFormCount + 1: Label, as for the paper.
    test::ChooseEntry(page.Item(IDC_PAPER_SHEET_SIZES), kBuiltInFormCount + 3);
    const auto removeFirstForm = [this] {
        const CWindow forms = sheet.Show(kCustomFormsPage);
        const test::ModalDialogs answers{test::ExpectMessage(L"Do you really want to delete this item?", IDYES)};
        test::SelectRow(forms.Item(IDC_FORMS_LIST), 0);
        test::PressButton(forms, IDC_FORMS_REMOVE);
    };

    removeFirstForm();
    sheet.Show(kPaperPage);
    CHECK(test::TextOf(page.Item(IDC_PAPER_SIZE_TEXT)).starts_with(L"Label"));
    CHECK(keys.GetInt(L"SheetSizeIndex") == kBuiltInFormCount);

    // Now the chosen form itself goes, so the paper falls back to 210 x 297 mm and the sheet to
    // -1.
    removeFirstForm();
    CHECK(AppliedPageSize() == SIZE{2100, 2970});
    CHECK(test::StoredProfile().GetInt(L"Paper.SheetSizeIndex") == -1);
}

TEST_CASE("the Resolution box opens on the stored resolution after reopening")
{
    const test::CleanRegistry registry;
    // CB_ERR marks a resolution that is typed because the list lacks it; it must come back as text
    // without a selection.
    const std::pair<int, const wchar_t*> cases[] = {{1, L"96"}, {2, L"100"}, {3, L"150"}, {CB_ERR, L"144"}};
    for (const auto& [entry, text] : cases)
    {
        CAPTURE(test::Describe(text));
        DrvDevmode applied;
        {
            const test::Sheet sheet;
            const CWindow page = sheet.Show(kPaperPage);
            if (entry == CB_ERR)
                test::TypeAndLeave(page.Item(IDC_PAPER_RESOLUTION), text);
            else
                test::ChooseEntry(page.Item(IDC_PAPER_RESOLUTION), entry);
            REQUIRE(sheet.PressOk());
            applied = sheet.Devmode();
        }
        const test::Sheet reopened({.devmode = applied});
        const CWindow resolution = reopened.Show(kPaperPage).Item(IDC_PAPER_RESOLUTION);
        CHECK(test::SelectionOf(resolution) == entry);
        CHECK(test::TextOf(resolution) == text);
        if (entry != 1)
            continue;
        test::SaveScreenshot(reopened.Window(), "paper_resolution_reopened");
        // GetComboBoxInfo fails unless the size is filled in. The list is a window of its own, so
        // it is opened and pictured separately.
        COMBOBOXINFO parts = {.cbSize = sizeof parts};
        REQUIRE(GetComboBoxInfo(resolution, &parts));
        resolution.Send(CB_SHOWDROPDOWN, TRUE);
        test::SaveScreenshot(parts.hwndList, "paper_resolution_list");
        resolution.Send(CB_SHOWDROPDOWN, FALSE);
    }
}

TEST_CASE_FIXTURE(PaperFixture, "a damaged form is listed as it is stored, and offered once it is mended")
{
    // 60000 tenths are 6000.0 mm, over the 5080.0 (200 inches) to which the dialog limits a width.
    // The list shows the stored size, while the Paper page leaves the form out.
    AddForm(sheet.Settings(), L"Huge", 60000, 2970, FormUnit::TenthMillimetre);
    const CWindow forms = sheet.Show(kCustomFormsPage);
    const CWindow list = forms.Item(IDC_FORMS_LIST);
    CHECK(test::CellText(list, 2) + L" " + test::CellText(list, 2, 1) == L"Huge 6000.0 x 297.0");
    sheet.Show(kPaperPage);
    CHECK_FALSE(test::EntriesOf(page.Item(IDC_PAPER_FORMS)).ends_with(L";Huge"));

    const test::ModalDialogs answers{[](CWindow dialog) {
        // The dialog opens with the width already brought down to the limit, so OK alone mends the
        // form.
        CHECK(test::TextOf(dialog.Item(IDC_FORM_WIDTH)) == L"5080.0");
        test::PressButton(dialog, IDOK);
    }};
    sheet.Show(kCustomFormsPage);
    test::SelectRow(list, 2);
    test::PressButton(forms, IDC_FORMS_EDIT);
    CHECK(test::CellText(list, 2, 1) == L"5080.0 x 297.0");
    sheet.Show(kPaperPage);
    CHECK(test::EntriesOf(page.Item(IDC_PAPER_FORMS)).ends_with(L";Huge"));
}
