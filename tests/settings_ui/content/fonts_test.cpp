#include "resources/fonts/ids.h"
#include "settings_ui/pages/fonts/embedding_list.h"
#include "settings_ui/pages/fonts/font_list_box.h"
#include "tests/settings_ui/content/content_sheet.h"

namespace
{

constexpr wchar_t kAlways[] = L"Fonts.AlwaysEmbed.Fonts";
constexpr wchar_t kNever[] = L"Fonts.NeverEmbed.Fonts";
const std::wstring kStandard = L"Arial;Courier;Courier New;Helvetica;Symbol;Times;Times New Roman;ZapfDingbats;";

FontList InstalledFonts()
{
    FontList fonts;
    EnumInstalledFonts(fonts);
    REQUIRE(fonts.Count() >= 3);
    return fonts;
}

} // namespace

TEST_CASE("stored names are trimmed, bounded, and taken out of the available fonts once")
{
    FontList available = InstalledFonts();
    const uint32_t count = available.Count();
    const std::wstring name = available[1].name;
    FontList always;
    FontList never;
    REQUIRE(TakeNamedFonts(std::wstring(200, L'z') + L";; \t;\r\n" + name + L" ", available, always));
    REQUIRE(TakeNamedFonts(name, available, never));
    CHECK(JoinFontNames(always)->Text() == name + L";" + std::wstring(63, L'z') + L";");
    CHECK(available.Count() == count - 1);
    CHECK(always[0].kind != FontKind::NotInstalled);
    CHECK(always[1].kind == FontKind::NotInstalled);
    CHECK(never[0].kind == FontKind::NotInstalled);
}

TEST_CASE("a lone semicolon is the standard list at first and after Default, but empty after a profile")
{
    const test::ContentSheet sheet;
    const CWindow page = sheet.Show(kFontsPage);
    sheet.SavePage();
    CHECK(sheet.Settings().GetString(kNever) == kStandard);
    CHECK(sheet.Settings().GetString(kAlways) == std::wstring());

    sheet.Settings().SetString(kNever, L";");
    test::ReloadPages(sheet);
    page.Item(IDC_FONTS_NEVER_LIST).Focus();
    page.Item(IDC_FONTS_NEVER_LIST).RepaintNow();
    sheet.SavePage();
    CHECK(sheet.Settings().GetString(kNever) == std::wstring());

    test::PressButton(page, IDC_FONTS_DEFAULT);
    sheet.SavePage();
    CHECK(sheet.Settings().GetString(kNever) == kStandard);
}

TEST_CASE("the arrows move all selected fonts")
{
    const FontList fonts = InstalledFonts();
    const test::ContentSheet sheet;
    sheet.Settings().SetString(kNever, L"");
    const CWindow page = sheet.Show(kFontsPage);
    const auto move = [&](int list, std::initializer_list<int> rows, int button) {
        for (const int row : rows)
            page.Item(list).Send(LB_SETSEL, TRUE, row);
        test::PressButton(page, button);
        sheet.SavePage();
    };
    const auto entry = [&](int index) { return std::wstring(fonts[index].name) + L";"; };

    move(IDC_FONTS_AVAILABLE_LIST, {}, IDC_FONTS_ALWAYS_ADD);
    CHECK_FALSE(sheet.IsModified());
    move(IDC_FONTS_AVAILABLE_LIST, {2, 0}, IDC_FONTS_ALWAYS_ADD);
    CHECK(sheet.IsModified());
    CHECK(sheet.Settings().GetString(kAlways) == entry(0) + entry(2));
    move(IDC_FONTS_ALWAYS_LIST, {0}, IDC_FONTS_ALWAYS_REMOVE);
    move(IDC_FONTS_AVAILABLE_LIST, {0, 1}, IDC_FONTS_NEVER_ADD);
    move(IDC_FONTS_NEVER_LIST, {1}, IDC_FONTS_NEVER_REMOVE);
    CHECK(sheet.Settings().GetString(kAlways) == entry(2));
    CHECK(sheet.Settings().GetString(kNever) == entry(0));
    CHECK(page.Item(IDC_FONTS_AVAILABLE_LIST).Send(LB_GETCOUNT) == LRESULT(fonts.Count() - 2));
}

TEST_CASE("returning to the page applies PDF/A and keeps a typed subset level")
{
    const test::ContentSheet sheet;
    const ParamRef keys = sheet.Settings().Find(L"Fonts");
    keys.SetBool(L"NeverEmbed.Enable", true);
    const CWindow page = sheet.Show(kFontsPage);
    test::Type(page.Item(IDC_FONTS_SUBSET_LEVEL), L"35");

    sheet.Settings().SetInt(L"General.Specification", -1);
    sheet.LeaveAndReturn();
    CHECK_FALSE(page.Item(IDC_FONTS_EMBED_ALL).IsEnabled());
    CHECK_FALSE(keys.GetBool(L"EmbedAll"));
    sheet.SavePage();
    CHECK(keys.GetBool(L"EmbedAll"));
    CHECK(keys.GetBool(L"AlwaysEmbed.Enable"));
    CHECK_FALSE(keys.GetBool(L"NeverEmbed.Enable"));
    CHECK(keys.GetInt(L"SubsetLevel") == 35);
}

TEST_CASE("a font's row shows the icon of its kind, and a selection that follows the focus")
{
    test::HostDialog host;
    const CWindow other = host.Add(WC_BUTTONW, 2, RectAt(0, 150, 80, 24));
    CFontListBox list;
    list.Attach(host.Add(WC_LISTBOXW, 1, RectAt(0, 0, 200, 120), LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL));
    CImageStrip icons;
    REQUIRE(icons.LoadPng(IDB_FONTS_KINDS, CFontListBox::kIconSize));
    for (uint32_t kind = 0; kind <= uint32_t(FontKind::NotInstalled); ++kind)
        REQUIRE(list.Fonts().Append({.name = L"Face", .kind = FontKind{kind}}));

    const RECT row = RectAt(0, 0, 200, 18);
    const auto draw = [&](UINT item, UINT state) {
        test::Canvas canvas(WidthOf(row), HeightOf(row));
        const DRAWITEMSTRUCT drawing = {.itemID = item, .itemState = state, .hDC = canvas.Dc(), .rcItem = row};
        list.DrawItem(drawing, icons);
        return canvas;
    };
    const test::Canvas blank(WidthOf(row), HeightOf(row));
    CHECK(draw(UINT(-1), 0) == blank);

    for (uint32_t kind = 0; kind < list.Fonts().Count(); ++kind)
    {
        INFO("kind ", kind);
        const test::Canvas drawn = draw(kind, 0);
        test::Canvas icon(CFontListBox::kIconSize.cx, CFontListBox::kIconSize.cy, GetSysColor(COLOR_WINDOW));
        icons.DrawCell(static_cast<int>(kind), icon.Dc(), 0, 0);
        int differences = 0;
        for (int y = 0; y < CFontListBox::kIconSize.cy; ++y)
        {
            for (int x = 0; x < CFontListBox::kIconSize.cx; ++x)
                differences += drawn.At(x + 1, y + 1) != icon.At(x, y);
        }
        CHECK(differences == 0);
    }

    const auto background = [&](UINT state) { return draw(0, state).At(WidthOf(row) - 2, HeightOf(row) - 2); };
    list.Focus();
    CHECK(background(ODS_SELECTED) == GetSysColor(COLOR_HIGHLIGHT));
    CHECK(background(0) == GetSysColor(COLOR_WINDOW));
    other.Focus();
    CHECK(background(ODS_SELECTED) == GetSysColor(COLOR_BTNFACE));
}
