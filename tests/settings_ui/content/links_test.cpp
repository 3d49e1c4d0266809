#include "resources/links/ids.h"
#include "settings_ui/previews/link_style_preview.h"
#include "tests/settings_ui/content/content_sheet.h"
#include "ui/controls/color_palette.h"

namespace
{

constexpr COLORREF kInk = RGB(0, 200, 0);

test::Canvas Painted(CWindow preview)
{
    test::Canvas canvas(preview.ClientRect().right, preview.ClientRect().bottom);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    preview.Send(WM_PRINTCLIENT, canvas.Dc());
    return canvas;
}

std::string StartOfTopRow(const test::Canvas& canvas)
{
    const RECT ink = canvas.BoundsOf(kInk);
    std::string row;
    for (int x = 0; x < 12; ++x)
        row += canvas.At(ink.left + x, ink.top) == kInk ? '#' : '.';
    return row;
}

} // namespace

TEST_CASE("the preview draws the border with the pen that its width and style give")
{
    test::HostDialog host;
    CLinkStylePreview preview;
    REQUIRE(preview.Attach(host.Add(WC_STATICW, 1, RectAt(0, 0, 200, 60), 0, L"www.example.org")));
    const RECT text = preview.LinkRect();
    CHECK(std::abs(text.left + text.right - 200) <= 1);
    preview.SetColor(kInk);
    CHECK(Painted(preview).Count(kInk) == 0);

    const struct
    {
        int width;
        LinkBorderStyle style;
        int pen;
        int offset;
        std::string pattern;
    } cases[] = {
        {5, LinkBorderStyle::Solid, 1, 1, "############"},   {10, LinkBorderStyle::Dashed, 1, 1, "###.###.###."},
        {25, LinkBorderStyle::Dashed, 2, 2, "######..####"}, {30, LinkBorderStyle::Dotted, 3, 2, "###...###..."},
        {50, LinkBorderStyle{7}, 5, 3, "############"},
    };
    preview.SetBorderType(LinkBorderType::Underline);
    for (const auto& line : cases)
    {
        INFO("width ", line.width);
        preview.SetBorderWidth(line.width);
        preview.SetBorderStyle(line.style);
        const test::Canvas canvas = Painted(preview);
        const RECT ink = canvas.BoundsOf(kInk);
        CHECK(HeightOf(ink) == line.pen);
        CHECK(ink.top + line.pen / 2 == text.bottom + line.offset);
        CHECK(ink.left == text.left);
        CHECK(StartOfTopRow(canvas) == line.pattern);
    }

    preview.SetBorderType(LinkBorderType::Rectangle);
    preview.SetBorderWidth(10);
    CHECK(Painted(preview).BoundsOf(kInk) == Shrunk(text, -2, -1));
    test::CheckNoGuiLeaks([&] { Painted(preview); });
}

TEST_CASE("the page feeds the preview, and stores the automatic colour as black")
{
    const test::ContentSheet sheet;
    const ParamRef keys = sheet.Settings().Find(L"Links");
    keys.SetInt(L"Border.Color", kInk);
    const CWindow page = sheet.Show(kLinksPage);
    const CWindow preview = page.Item(IDC_LINKS_PREVIEW);
    CHECK_FALSE(page.Item(IDC_LINKS_TYPE).IsEnabled());
    test::Check(page.Item(IDC_LINKS_ENABLED));
    CHECK_FALSE(page.Item(IDC_LINKS_COLOR).IsEnabled());
    CHECK_FALSE(page.Item(IDC_LINKS_CHECK_FILES).IsEnabled());

    test::ChooseEntry(page.Item(IDC_LINKS_TYPE), 1);
    test::Type(page.Item(IDC_LINKS_WIDTH), L"4");
    CHECK(HeightOf(Painted(preview).BoundsOf(kInk)) == 4);
    sheet.TakeModified();
    test::ChooseEntry(page.Item(IDC_LINKS_TYPE), 1);
    CHECK_FALSE(sheet.IsModified());

    page.Item(IDC_LINKS_COLOR).Send(kColorChosen, kAutomaticColor);
    CHECK(sheet.IsModified());
    CHECK(Painted(preview).Count(kInk) == 0);
    sheet.SavePage();
    CHECK(keys.GetInt(L"Border.Color") == 0);

    test::PressButton(page, IDC_LINKS_DEFAULT);
    sheet.SavePage();
    CHECK_FALSE(keys.Node()->DiffersFromDefault());
}
