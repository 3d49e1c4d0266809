/*
 * Checks the geometry behind the paper preview and the pixels that it paints, with no sheet open.
 * The drag and key tests start from one loose page whose coordinates are worked out by hand, so a
 * result can be followed from pixels to lengths. HitTest names the grip under the mouse, and
 * DragPage turns that grip and the mouse's path into a new left, top and scale.
 */
#include "settings_ui/previews/page_dragging.h"
#include "settings_ui/previews/paper_painter.h"
#include "tests/support/windows/canvas.h"

namespace
{

// A sheet of 100 x 200 pixels at (5, 5), ten lengths to the pixel, with the page at (15, 25)-(65, 125).
constexpr RECT kClient = {0, 0, 110, 224};
// A left of 100 is 10 pixels, so the page starts at 5 + 10 = 15. The scale of 500, in tenths of a
// percent, gives it 50 of the sheet's 100 pixels.
constexpr PaperLayout kLoosePage = {.paper = {1000, 2000}, .fit = false, .centre = false, .placement = {100, 200, 500}};

// Writes the grid row by row with a slash between rows, so six pages in three columns read
// 123/456.
std::string NumbersOf(int count, bool landscape, NupOrder order)
{
    const SIZE grid = GetNupGrid(count, landscape);
    std::string numbers;
    for (int cell = 0; cell < count; ++cell)
        numbers += (cell && cell % grid.cx == 0 ? "/" : "") +
                   std::to_string(NupPageNumber(grid, order, cell / grid.cx, cell % grid.cx));
    return numbers;
}

} // namespace

TEST_CASE("sheets and grids")
{
    CHECK(FitSizeIntoBox({2970, 4200}, {2100, 2970}) == SIZE{2970, 4200});
    CHECK(FitRectIntoRect({1, 2}, {10, 10, 110, 110}) == RECT{35, 10, 85, 110});
    CHECK(StrBufEqualsW(FormatSheetSize({.type = LayoutType::Booklet}, nullptr), L"594.0 x 420.0 mm"));
    CHECK(StrBufEqualsW(FormatSheetSize({.type = LayoutType::Nup, .pagesPerSheet = 6}, nullptr), L"297.0 x 210.0 mm"));

    CHECK(NumbersOf(6, false, NupOrder::AcrossFromLeft) == "123/456");
    CHECK(NumbersOf(6, false, NupOrder::DownFromLeft) == "135/246");
    CHECK(NumbersOf(6, true, NupOrder::AcrossFromRight) == "21/43/65");
    CHECK(NumbersOf(6, false, NupOrder::DownFromRight) == "531/642");
    CHECK(NumbersOf(2, false, NupOrder::DownFromLeft) == "21");
}

TEST_CASE("each grip of the page")
{
    // The opposite corner stays put and the width alone sets the scale. Dragging (15, 25) to (40,
    // 25) halves the 50 pixels, so the scale is 250; with the right edge kept at 600 and the
    // bottom at 1200, left is 600 - 250 = 350 and top 1200 - 500 = 700.
    const struct
    {
        POINT from;
        POINT to;
        PagePlacement placement;
    } drags[] = {
        {{40, 70}, {30, 75}, {0, 250, 500}},      {{65, 125}, {40, 125}, {100, 200, 250}},
        {{65, 125}, {-10, 125}, {100, 200, 250}}, {{65, 125}, {15, 25}, {100, 200, 10}},
        {{15, 25}, {40, 25}, {350, 700, 250}},    {{65, 25}, {40, 25}, {100, 700, 250}},
        {{15, 125}, {15, 60}, {100, 200, 500}},   {{15, 125}, {40, 125}, {350, 200, 250}},
    };
    for (const auto& [from, to, placement] : drags)
    {
        INFO(from.x, ",", from.y, " to ", to.x, ",", to.y);
        const PageDrag drag = {HitTest(kLoosePage, kClient, from), from, kLoosePage.placement};
        CHECK((DragPage(kLoosePage, kClient, drag, to) == placement));
    }

    PaperLayout centred = kLoosePage;
    centred.centre = true;
    CHECK((HitTest(centred, kClient, {55, 105}) == PageGrip::None));
    // A centred page grows on both sides: 25 pixels each way turn its 50 into 100, the full scale
    // of 1000.
    CHECK(DragPage(centred, kClient, {HitTest(centred, kClient, {30, 55})}, {5, 5}).scale == 1000);
}

TEST_CASE("keys go to the next multiple of ten")
{
    PaperLayout layout = kLoosePage;
    // Rounding follows the key and not zero, so -5 goes up to -10 or down to 0. With the flag set
    // the scale changes instead, and 10 is its least value.
    layout.placement = {53, -5, 15};
    CHECK(NudgePage(layout, VK_LEFT, false)->left == 50);
    CHECK(NudgePage(layout, VK_UP, false)->top == -10);
    CHECK(NudgePage(layout, VK_DOWN, false)->top == 0);
    layout.placement = *NudgePage(layout, VK_LEFT, true);
    CHECK(NudgePage(layout, VK_LEFT, true)->scale == 10);
    CHECK(NudgePage(layout, VK_DOWN, true)->scale == 20);
}

TEST_CASE("what each layout paints")
{
    constexpr COLORREF kYellow = RGB(255, 255, 192);
    constexpr COLORREF kGrey = RGB(128, 128, 128);
    const test::Canvas canvas(kClient.right, kClient.bottom);
    const auto paint = [&](const PaperLayout& layout) {
        PaintPaperLayout(canvas.Dc(), kClient, layout, nullptr, nullptr);
    };

    paint(kLoosePage);
    CHECK(canvas.At(18, 28) == RGB(255, 255, 255));
    CHECK(canvas.At(90, 180) == RGB(250, 250, 250));

    paint({.type = LayoutType::Nup, .paper = {1000, 2000}, .pagesPerSheet = 4, .borders = true});
    CHECK(canvas.At(10, 15) == kYellow);
    CHECK(canvas.At(55, 15) == RGB(0, 0, 0));

    paint({.type = LayoutType::Booklet, .paper = {1000, 2000}, .landscape = true, .gutter = 200});
    CHECK(canvas.At(55, 100) == kGrey);
    CHECK(canvas.At(55, 105) == RGB(0, 0, 0));
    // The gutter is ten times as wide as two pages of 127, so no room is left for a page.
    paint({.type = LayoutType::Booklet, .paper = {127, 127}, .gutter = 2540});
    CHECK(canvas.Count(kYellow) == 0);
}
