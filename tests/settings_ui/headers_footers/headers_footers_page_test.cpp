#include "resources/headers_footers/ids.h"
#include "settings_ui/previews/header_footer_preview.h"
#include "tests/support/sheet/sheet.h"
#include "ui/controls/color_palette.h"

#include <dlgs.h>

namespace
{

constexpr int kCustomEntry = 8;

struct HeadersFixture
{
    HeadersFixture() { test::Check(page.Item(IDC_HEADERS_ENABLED)); }

    std::wstring SavedText(const wchar_t* key) const
    {
        REQUIRE(sheet.PressOk());
        return test::StoredProfile().Find(L"HeadersFooters").GetString(key);
    }

    int32_t SavedInt(const wchar_t* key) const
    {
        REQUIRE(sheet.PressOk());
        return test::StoredProfile().Find(L"HeadersFooters").GetInt(key);
    }

    const test::CleanRegistry registry;
    const test::InstalledLanguage language{{L"Page %[Page]", L"Seite %[Page]"}};
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kHeadersFootersPage);
    const CWindow header = page.Item(IDC_HEADERS_HEADER);
    const CWindow footer = page.Item(IDC_HEADERS_FOOTER);
};

std::vector<WPARAM> g_pendingKeys;

void CALLBACK PostPendingKeys(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    for (const WPARAM key : g_pendingKeys)
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
}

// The popup that the button opens keeps the thread until it closes, so a timer presses the keys.
void PressAndChoose(CWindow dialog, int button, std::vector<WPARAM> keys)
{
    g_pendingKeys = std::move(keys);
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, PostPendingKeys);
    test::PressButton(dialog, button);
}

void CustomizeRightSection(CWindow dialog)
{
    CHECK(test::TextOf(dialog.Item(IDC_SECTIONS_GROUP)) == L"Footer");
    const CWindow field = dialog.Item(IDC_SECTION_RIGHT_TEXT);
    test::Type(field, L"\r\n R & D ");
    field.Send(EM_SETSEL, 100, 100);
    PressAndChoose(dialog, IDC_SECTION_RIGHT_MACRO, {VK_DOWN, VK_DOWN, VK_RETURN});
    PressAndChoose(dialog, IDC_SECTION_RIGHT_COLOR, {VK_RIGHT, VK_RIGHT, VK_RETURN});
    CHECK(test::Canvas::OfWindow(field).Count(PickerPalette()[1].colour) > 0);
    test::SaveScreenshot(dialog, "header_footer_dialog");
    {
        const test::ModalDialogs answers{[](CWindow fonts) {
            const CWindow sizes = fonts.Item(cmb3);
            test::ChooseEntry(sizes, static_cast<int>(sizes.Send(CB_FINDSTRINGEXACT, -1, L"14")));
            test::PressButton(fonts, IDOK);
        }};
        test::PressButton(dialog, IDC_SECTION_RIGHT_FONT);
    }
    test::CheckLayoutAndTabOrder(dialog);
    test::PressButton(dialog, IDOK);
}

} // namespace

TEST_CASE_FIXTURE(HeadersFixture, "a preset survives a visit to another page")
{
    CHECK(test::EntriesOf(header).starts_with(L"(none);Page 1;Page 1 of ?;"));
    CHECK(header.Send(CB_GETCOUNT) == kCustomEntry);
    test::ChooseEntry(header, 4);
    test::ChooseEntry(footer, 2);
    sheet.LeaveAndReturn();
    test::SaveScreenshot(sheet.Window(), "headers_footers_filled");
    CHECK(SavedText(L"Header.Left.Value") == L"Confidential");
    CHECK(SavedInt(L"Header.Left.FontBold") == 1);
    CHECK(SavedText(L"Footer.Center.Value") == L"Page %[Page] of %[Pages]");
    CHECK(SavedInt(L"Enabled") == 1);
}

TEST_CASE_FIXTURE(HeadersFixture, "a profile replaces everything on the page")
{
    test::ChooseEntry(header, 4);
    const ProfileRecord profile;
    const ParamRef keys = profile.settings.Find(L"HeadersFooters");
    keys.SetInt(L"FirstPageNumber", 7);
    keys.SetInt(L"OffsetRight", 33);
    keys.SetInt(L"OffsetTop", INT32_MAX);
    keys.SetString(L"Header.Center.Value", L"Page %[Page]");
    keys.SetString(L"Footer.Left.Value", L"Mine");
    keys.SetInt(L"Footer.Left.FontSize", -1);
    sheet.ApplyProfile(profile);

    CHECK_FALSE(header.IsEnabled());
    CHECK(test::SelectionOf(header) == 1);
    CHECK(test::EntriesOf(header).ends_with(L";Page 7"));
    CHECK(test::SelectionOf(footer) == kCustomEntry);
    keys.SetInt(L"OffsetTop", 508);
    REQUIRE(sheet.PressOk());
    CHECK(test::FirstDifference(keys, test::StoredProfile().Find(L"HeadersFooters")) == L"");
}

TEST_CASE_FIXTURE(HeadersFixture, "numbers reach their keys")
{
    test::Type(page.Item(IDC_HEADERS_FIRST_PAGE), L"12");
    CHECK(test::EntriesOf(footer).starts_with(L"(none);Page 12;"));
    test::Type(page.Item(IDC_HEADERS_FIRST_PAGE), L"20000");
    CHECK(sheet.Settings().GetInt(L"HeadersFooters.FirstPageNumber") == 1);
    CHECK(SavedInt(L"FirstPageNumber") == 10000);

    test::Type(page.Item(IDC_HEADERS_LEFT), L"1");
    test::Type(page.Item(IDC_HEADERS_RIGHT), L"2");
    test::ChooseEntry(page.Item(IDC_HEADERS_UNITS), 0);
    test::Type(page.Item(IDC_HEADERS_TOP), L"1");
    test::Type(page.Item(IDC_HEADERS_BOTTOM), L"9");
    for (const auto& [key, value] :
         {std::pair{L"OffsetLeft", 10}, {L"OffsetRight", 20}, {L"OffsetTop", 254}, {L"OffsetBottom", 508}})
        CHECK(SavedInt(key) == value);
}

TEST_CASE_FIXTURE(HeadersFixture, "presets follow each change of language")
{
    test::ChooseEntry(header, 1);
    sheet.ChangeLanguage(test::InstalledLanguage::kId);
    CHECK(test::TextOf(header) == L"Seite 1");
    CHECK(SavedText(L"Header.Center.Value") == L"Seite %[Page]");
    sheet.ChangeLanguage(0);
    CHECK(test::TextOf(header) == L"Page 1");
}

TEST_CASE_FIXTURE(HeadersFixture, "Customize makes the ninth entry, starting from the custom set")
{
    test::ChooseEntry(footer, 1);
    {
        const test::ModalDialogs answers{CustomizeRightSection};
        test::PressButton(page, IDC_HEADERS_CUSTOMIZE_FOOTER);
    }
    CHECK(test::SelectionOf(footer) == kCustomEntry);
    CHECK(test::TextOf(footer).starts_with(L";; R & D "));
    CHECK(SavedText(L"Footer.Right.Value") == L"R & D %[DocName]");
    CHECK(SavedText(L"Footer.Center.Value") == L"");
    CHECK(SavedInt(L"Footer.Right.FontSize") == 140);
    CHECK(SavedInt(L"Footer.Right.Color") == PickerPalette()[1].colour);
}

TEST_CASE("the preview draws each section in its colour, at its edge and at the paper's scale")
{
    constexpr COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255)};
    HeaderFooterSet set;
    for (int section = 0; section < kSectionCount; ++section)
        set[section] = {.color = kColours[section], .fontBold = true, .fontSize = 720, .value = L"H"};
    set[2].value = L"&";

    test::HostDialog host;
    const auto paint = [&](PageEdge edge, int pageWidth, int width = 400) {
        CHeaderFooterPreview preview(edge);
        preview.SubclassWindow(host.Add(WC_STATICW, 1, RectAt(0, 0, width, 160)));
        preview.Update(set, {}, pageWidth);
        test::Canvas canvas(400, 160);
        preview.Send(WM_PRINTCLIENT, canvas.Dc());
        preview.Destroy();
        return std::array{canvas.BoundsOf(kColours[0]), canvas.BoundsOf(kColours[1]), canvas.BoundsOf(kColours[2])};
    };

    // An inch is 377 x 254 / 2100 = 46 pixels, of which a capital takes about seven tenths.
    const auto [left, centre, right] = paint(PageEdge::Header, 2100);
    CHECK(HeightOf(left) == doctest::Approx(32).epsilon(0.1));
    CHECK(left.left < 20);
    CHECK(left.top < 30);
    CHECK(abs(centre.left + centre.right - 400) < 5);
    CHECK(right.right > 380);
    const RECT landscape = paint(PageEdge::Footer, 2970)[0];
    CHECK(HeightOf(landscape) == doctest::Approx(23).epsilon(0.1));
    CHECK(landscape.bottom > 135);
    CHECK(paint(PageEdge::Header, 2100, 23)[0] == RECT{});
}

TEST_CASE("the previews follow the orientation of the paper")
{
    constexpr COLORREF kInk = RGB(255, 0, 0);
    const test::CleanRegistry registry;
    const test::Sheet sheet;
    const CWindow page = sheet.Show(kHeadersFootersPage);
    const auto widthOfText = [&](int orientation) {
        const ProfileRecord profile;
        profile.settings.SetInt(L"DevMode.Orientation", orientation);
        const ParamRef centre = profile.settings.Find(L"HeadersFooters.Footer.Center");
        centre.SetString(L"Value", L"HHHH");
        centre.SetInt(L"FontSize", 720);
        centre.SetInt(L"Color", kInk);
        sheet.ApplyProfile(profile);
        return WidthOf(test::Canvas::OfWindow(page.Item(IDC_HEADERS_FOOTER_PREVIEW)).BoundsOf(kInk));
    };

    // The strip stands for the width of the paper as it lies: 210 mm upright, 297 mm across.
    const int upright = widthOfText(DMORIENT_PORTRAIT);
    REQUIRE(upright > 40);
    CHECK(widthOfText(DMORIENT_LANDSCAPE) == doctest::Approx(upright * 2100 / 2970).epsilon(0.1));
}
