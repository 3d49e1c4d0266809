#include "resources/watermarks/ids.h"
#include "tests/support/sheet/sheet.h"

#include <dlgs.h>

namespace
{

using Action = test::ModalDialogs::Action;

// The page that the watermark dialog shows.
CWindow PageOf(CWindow dialog)
{
    CWindow page = FindWindowExW(dialog, nullptr, L"#32770", nullptr);
    return page.IsVisible() ? page.Handle() : FindWindowExW(dialog, page, L"#32770", nullptr);
}

CWindow SwitchTo(CWindow dialog, int type)
{
    test::ChooseEntry(dialog.Item(IDC_WATERMARK_TYPE), type);
    return PageOf(dialog);
}

struct WatermarksFixture
{
    void Load(std::initializer_list<const wchar_t*> names, const wchar_t* useText = L"",
              const std::function<void(ParamRef)>& change = {}) const
    {
        const ProfileRecord profile;
        for (const wchar_t* name : names)
        {
            const ParamRef item = profile.settings.Find(L"WatermarksItems").AddItem();
            item.SetString(L"Name", name);
            if (change)
                change(item);
        }
        profile.settings.SetString(L"Watermarks.Watermarks", useText);
        sheet.ApplyProfile(profile);
    }

    void Press(int button, std::initializer_list<Action> actions = {}) const
    {
        REQUIRE(page.Item(button).IsEnabled());
        const test::ModalDialogs answers(actions);
        test::PressButton(page, button);
    }

    // Points of the first row. The name takes what the other columns leave.
    POINT NameCell() const { return {40, 28}; }
    POINT CellFromRight(int distance) const
    {
        return {grid.ClientRect().right - GetSystemMetrics(SM_CXVSCROLL) - distance, 28};
    }

    // The values of a key in all items, as they are stored after OK.
    std::wstring Saved(const wchar_t* key) const
    {
        REQUIRE(sheet.PressOk());
        const test::StoredProfile stored;
        std::wstring values;
        for (const ParamRef item : stored.Find(L"WatermarksItems").Items())
        {
            const ParamRef value = item.Find(key);
            values += (value.Type() == ParamType::String ? value.GetString() : std::to_wstring(value.GetInt())) + L"|";
        }
        return values;
    }

    std::wstring UseText() const { return test::StoredProfile().GetString(L"Watermarks.Watermarks"); }

    const test::CleanRegistry registry;
    const test::InstalledLanguage language{{L"All Pages", L"Alle Seiten"}};
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kWatermarksPage);
    const CWindow grid = page.Item(IDC_WATERMARKS_LIST);
};

void MakeTextWatermark(CWindow dialog)
{
    CHECK(test::TextOf(dialog.Item(IDC_WATERMARK_NAME)) == L"Untitled");
    test::Type(dialog.Item(IDC_WATERMARK_NAME), L" Draft ");
    const CWindow page = PageOf(dialog);
    CHECK_FALSE(page.Item(IDC_WATERMARK_LEFT).IsEnabled());
    test::Type(page.Item(IDC_WATERMARK_TEXT), L" DRAFT ");
    test::Check(page.Item(IDC_WATERMARK_BOLD));
    test::Type(page.Item(IDC_WATERMARK_ROTATION), L"45");
    test::Type(page.Item(IDC_WATERMARK_OPACITY), L"40");
    test::SaveScreenshot(dialog, "watermark_text");
    test::Check(page.Item(IDC_WATERMARK_AUTO_SIZE), false);
    test::Type(page.Item(IDC_WATERMARK_SIZE), L"600");
    test::Check(page.Item(IDC_WATERMARK_RIGHT));
    test::Check(page.Item(IDC_WATERMARK_TOP));
    test::Type(page.Item(IDC_WATERMARK_X), L"-12.5");
    test::CheckLayoutAndTabOrder(dialog);
    test::PressButton(dialog, IDOK);
}

void MakeImageWatermark(CWindow dialog)
{
    test::Type(dialog.Item(IDC_WATERMARK_NAME), L"Logo");
    const CWindow page = SwitchTo(dialog, 1);
    {
        const test::ModalDialogs answers{
            test::ExpectMessage(L"You must specify image file path and name for watermark."), [](CWindow open) {
                const CWindow name = open.Item(cmb13) ? open.Item(cmb13) : open.Item(edt1);
                name.SetText(test::FixturePath("large_RGB.png").c_str());
                test::PressButton(open, IDOK);
            }};
        test::PressButton(dialog, IDOK);
        test::PressButton(page, IDC_WATERMARK_BROWSE);
    }
    test::ChooseEntry(page.Item(IDC_WATERMARK_SIZE_UNITS), 0);
    test::Type(page.Item(IDC_WATERMARK_WIDTH), L"5");
    test::Type(page.Item(IDC_WATERMARK_ROTATION), L"30");
    test::Type(page.Item(IDC_WATERMARK_OPACITY), L"");
    test::Check(page.Item(IDC_WATERMARK_TRANSPARENT));
    CHECK(test::Canvas::OfWindow(dialog.Item(IDC_WATERMARK_PREVIEW)).Count(RGB(0, 0, 0)) > 3000);
    test::CheckLayoutAndTabOrder(dialog);
    test::SaveScreenshot(dialog, "watermark_image");
    test::PressButton(dialog, IDOK);
}

} // namespace

TEST_CASE_FIXTURE(WatermarksFixture, "watermarks are made, ordered and stored")
{
    CHECK_FALSE(page.Item(IDC_WATERMARKS_SELECT_ALL).IsEnabled());
    test::Check(page.Item(IDC_WATERMARKS_ENABLED));
    Press(IDC_WATERMARKS_NEW, {MakeTextWatermark});
    Press(IDC_WATERMARKS_NEW, {MakeImageWatermark});
    CHECK_FALSE(page.Item(IDC_WATERMARKS_DOWN).IsEnabled());
    Press(IDC_WATERMARKS_UP);
    Press(IDC_WATERMARKS_SELECT_ALL);
    test::SaveScreenshot(sheet.Window(), "watermarks_filled");

    const std::pair<const wchar_t*, std::wstring> kExpected[] = {
        {L"Name", L"Logo|Draft|"},  {L"Flags", L"29|29|"},
        {L"Type", L"1|0|"},         {L"Text", L"PDF-Quillet 4.0|DRAFT|"},
        {L"FontBold", L"0|1|"},     {L"FontSize", L"12|512|"},
        {L"AutoFontSize", L"1|0|"}, {L"Align", L"17|2|"},
        {L"OffsetX", L"0|-125|"},   {L"Rotate", L"30|45|"},
        {L"Opacity", L"100|40|"},   {L"Width", L"1270|1000|"},
        {L"Transparent", L"1|0|"},  {L"FileName", test::FixturePath("large_RGB.png") + L"||"},
    };
    for (const auto& [key, values] : kExpected)
        CHECK(Saved(key) == values);
    CHECK(UseText() == L"Logo;Draft;");

    const test::StoredProfile before;
    CHECK(before.GetBool(L"Watermarks.Enabled"));
    const test::Sheet again;
    again.Show(kWatermarksPage);
    REQUIRE(again.PressOk());
    CHECK(test::FirstDifference(before, test::StoredProfile()) == L"");
}

TEST_CASE_FIXTURE(WatermarksFixture, "the use text decides what is in use")
{
    Load({L"a", L"A", L"B", L"B", L"C"}, L"A; a ;;B;Z", [](ParamRef item) { item.SetInt(L"Flags", 1); });
    CHECK(Saved(L"Flags") == L"1|1|1|0|0|");
    CHECK(UseText() == L"a;A;B;");
    Press(IDC_WATERMARKS_CLEAR_ALL);
    CHECK(Saved(L"Flags") == L"0|0|0|0|0|");
    CHECK(UseText() == L"");
}

TEST_CASE_FIXTURE(WatermarksFixture, "rows are moved and removed")
{
    Load({L"A", L"B", L"C", L"D"});
    test::Click(grid, NameCell());
    CHECK_FALSE(page.Item(IDC_WATERMARKS_TOP).IsEnabled());
    Press(IDC_WATERMARKS_BOTTOM);
    Press(IDC_WATERMARKS_UP);
    CHECK(Saved(L"Name") == L"B|C|A|D|");
    Press(IDC_WATERMARKS_TOP);
    Press(IDC_WATERMARKS_DOWN);
    Press(IDC_WATERMARKS_REMOVE, {test::ExpectMessage(L"Do you really want to delete this item?", IDNO)});
    CHECK(Saved(L"Name") == L"B|A|C|D|");
    Press(IDC_WATERMARKS_REMOVE, {test::ExpectMessage(L"Do you really want to delete this item?", IDYES)});
    CHECK(Saved(L"Name") == L"B|C|D|");
}

TEST_CASE_FIXTURE(WatermarksFixture, "cells reach their record")
{
    const POINT printOn = CellFromRight(310);
    Load({L"A"}, L"", [](ParamRef item) {
        item.SetInt(L"PlaceType", 5);
        item.SetString(L"Range", L"All Pages");
    });
    SUBCASE("a box")
    {
        test::Click(grid, CellFromRight(3 * 55 + 50));
        CHECK(Saved(L"Flags") == L"30|");
    }
    SUBCASE("a range of the user's own")
    {
        test::Click(grid, printOn);
        CWindow(GetFocus()).SetText(L"2-5");
        SUBCASE("ended by Tab")
        {
            test::PressKey(VK_TAB);
        }
        SUBCASE("still open at Edit")
        {
            Press(IDC_WATERMARKS_EDIT, {[](CWindow dialog) { test::PressButton(dialog, IDOK); }});
        }
        SUBCASE("still open at OK") {}
        CHECK(Saved(L"PlaceType") == L"5|");
        CHECK(Saved(L"Range") == L"2-5|");
    }
    SUBCASE("a choice, after a change of language")
    {
        sheet.ChangeLanguage(test::InstalledLanguage::kId);
        test::Click(grid, printOn);
        CHECK(test::TextOf(GetFocus()) == L"Alle Seiten");
        test::PressKey(VK_TAB);
        CHECK(Saved(L"PlaceType") == L"0|");
    }
}

TEST_CASE_FIXTURE(WatermarksFixture, "the dialog refuses bad names and an empty text, and Cancel changes nothing")
{
    Load({L"Own", L"Other"});
    const test::ModalDialogs answers{[](CWindow dialog) {
        const auto refuse = [&](CWindow field, const wchar_t* text, const wchar_t* message) {
            test::Type(field, text);
            const test::ModalDialogs box{test::ExpectMessage(message)};
            test::PressButton(dialog, IDOK);
        };
        const CWindow name = dialog.Item(IDC_WATERMARK_NAME);
        refuse(name, L"  ", L"Watermark's Title cannot be empty!");
        refuse(name, L"a;b", L"Watermark's Title should not contain semicolon (;) symbol.");
        refuse(name, L"OTHER", L"Watermark's Title must be unique!");
        refuse(PageOf(dialog).Item(IDC_WATERMARK_TEXT), L" ", L"You must specify a text for watermark.");
        test::PressButton(dialog, IDCANCEL);
    }};
    test::DoubleClick(grid, NameCell());
    CHECK(Saved(L"Text") == L"PDF-Quillet 4.0|PDF-Quillet 4.0|");
}

TEST_CASE_FIXTURE(WatermarksFixture, "the placement survives a change of type, there and back")
{
    Load({L"A"}, L"", [](ParamRef item) {
        item.SetInt(L"AutoFontSize", 0);
        item.SetInt(L"Fit", 0);
    });
    test::Click(grid, NameCell());
    Press(IDC_WATERMARKS_EDIT, {[](CWindow dialog) {
              CWindow shown = PageOf(dialog);
              test::Check(shown.Item(IDC_WATERMARK_ITALIC));
              test::Type(shown.Item(IDC_WATERMARK_ROTATION), L"200");
              test::Type(shown.Item(IDC_WATERMARK_Y), L"25.4");
              test::ChooseEntry(shown.Item(IDC_WATERMARK_OFFSET_UNITS), 2);
              shown = SwitchTo(dialog, 1);
              CHECK(test::TextOf(shown.Item(IDC_WATERMARK_Y)) == L"72.0");
              test::Type(shown.Item(IDC_WATERMARK_OPACITY), L"30");
              test::Check(shown.Item(IDC_WATERMARK_LEFT));
              SwitchTo(dialog, 0);
              test::PressButton(dialog, IDOK);
          }});
    const auto saved = [&](auto... keys) { return (Saved(keys) + ...); };
    CHECK(saved(L"Type", L"FontItalic", L"Rotate", L"OffsetY", L"Opacity", L"Align") == L"0|1|90|254|30|16|");
}

TEST_CASE_FIXTURE(WatermarksFixture, "numbers out of range are shown within their limits")
{
    for (const int32_t number : {INT32_MAX, INT32_MIN})
    {
        Load({L"A"}, L"", [=](ParamRef item) {
            for (const wchar_t* key : {L"Type", L"FontSize", L"Color", L"Width", L"Height", L"Align", L"OffsetX",
                                       L"OffsetY", L"Rotate", L"Opacity", L"PlaceType"})
                item.SetInt(key, number);
            item.SetInt(L"Fit", 0);
            item.SetInt(L"AutoFontSize", 0);
            item.SetString(L"FontName", L"No Such Font");
            item.SetString(L"FileName", test::FixturePath("small_P.png"));
        });
        test::Click(grid, NameCell());
        Press(IDC_WATERMARKS_EDIT, {[](CWindow dialog) {
                  CHECK(test::SelectionOf(dialog.Item(IDC_WATERMARK_TYPE)) == 1);
                  SwitchTo(dialog, 0);
                  test::PressButton(dialog, IDOK);
              }});
        CHECK(Saved(L"Rotate") == (number > 0 ? L"90|" : L"-90|"));
        CHECK(Saved(L"FontName") != L"No Such Font|");
    }
}
