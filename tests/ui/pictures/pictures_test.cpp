/*
 * Loads small pictures from the resources, draws them onto white canvases or into a real control,
 * and measures where each colour lands. Drawn and IsBlank serve the strip tests: one paints a
 * single cell away from the corner, the other asks whether anything was painted at all. The
 * control test captures the whole host window, so its rectangles count from the host's corner, not
 * the control's.
 */
#include "tests/support/allocations.h"
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/ui/pictures/ids.h"
#include "ui/controls/picture_ctrl.h"
#include "ui/drawing/image_strip.h"

namespace
{

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr SIZE kCell = {12, 12};

test::Canvas Drawn(const CImageStrip& strip, int index, uint8_t opacity = kOpaque)
{
    test::Canvas canvas(20, 20);
    strip.DrawCell(index, canvas.Dc(), 3, 4, opacity);
    return canvas;
}

bool IsBlank(const test::Canvas& canvas)
{
    return canvas.Count(kWhite) == 20 * 20;
}

} // namespace

TEST_CASE("a strip draws one cell, blended and faded, and nothing for an index without one")
{
    CImageStrip strip;
    REQUIRE(strip.LoadPng(IDB_TEST_STRIP, kCell));
    const test::Canvas third = Drawn(strip, 2);
    // The cell is drawn at (3, 4) and its blue starts at (4, 5), so a margin of one pixel around
    // the 10 by 10 square lets the white through.
    CHECK(third.BoundsOf(kBlue) == RectAt(4, 5, 10, 10));
    CHECK(third.Count(kWhite) == 20 * 20 - 10 * 10);
    // Black at 128 of 255 over white leaves 255 - 128 = 127, give or take one for rounding.
    CHECK(abs(GetRValue(Drawn(strip, 3, 128).At(8, 8)) - 127) <= 1);
    CHECK(Drawn(strip, 3).At(8, 8) == RGB(0, 0, 0));
    CHECK(IsBlank(Drawn(strip, -1)));
    CHECK(IsBlank(Drawn(strip, 4)));

    REQUIRE(strip.LoadPng(IDB_TEST_STRIP, {25, 12}));
    CHECK(IsBlank(Drawn(strip, 0)));
}

TEST_CASE("a strip that fails to load is empty")
{
    const std::pair<int, SIZE> failures[] = {{IDB_TEST_DAMAGED, kCell}, {1, kCell}, {IDB_TEST_STRIP, {0, 12}}};
    for (const auto& [id, cell] : failures)
    {
        CImageStrip strip;
        // A good picture goes in first, so that the failed load must also drop that one.
        REQUIRE(strip.LoadPng(IDB_TEST_FRAMED, kCell));
        CHECK_FALSE(strip.LoadPng(id, cell));
        CHECK(IsBlank(Drawn(strip, 0)));
    }
    test::ForEachFailingAllocation([] {
        CImageStrip strip;
        const bool loaded = strip.LoadPng(IDB_TEST_STRIP, kCell);
        CHECK(strip.CellCount() == (loaded ? 4 : 0));
        Drawn(strip, 0, 128);
    });
}

TEST_CASE("a picture is placed by its alignment, and cut at the control's edges")
{
    test::HostDialog host;
    CPictureCtrl picture;
    REQUIRE(picture.SubclassWindow(host.Add(WC_STATICW, 1, RectAt(20, 20, 60, 40))));
    picture.SetImage(LoadPngResourcePage(IDB_TEST_FRAMED));
    const auto shown = [&](COLORREF colour) { return test::Canvas::OfWindow(host).BoundsOf(colour); };
    // Centred: 20 + (60 - 32) / 2 = 34 across and 20 + (40 - 32) / 2 = 24 down.
    CHECK(shown(kRed) == RectAt(34, 24, 32, 32));
    CHECK(picture.LinkRect() == RectAt(0, 0, 32, 32));
    picture.SetAlignment(PictureAlignment::Right | PictureAlignment::Bottom);
    CHECK(shown(kRed) == RectAt(48, 28, 32, 32));

    // The picture of 32 pixels now overhangs the control by 6 on each side, which cuts off the
    // whole red frame.
    picture.Resize(20, 20);
    picture.SetAlignment(PictureAlignment::Centre);
    CHECK(shown(kBlue) == RectAt(20, 20, 20, 20));
    CHECK(shown(kRed) == RECT{});
    picture.SetImage(nullptr);
    CHECK(shown(kBlue) == RECT{});
}
