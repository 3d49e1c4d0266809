/*
 * Checks what pages look like once drawn through GDI, pixel by pixel. Most tests go through Drawn,
 * which hands a device context of four pixels to a lambda and reads the colours back, so an
 * untouched pixel shows as kGround. The last test goes the other way and draws on a page through a
 * context that the page lends out.
 */
#include "imaging/gdi/dib_surface.h"
#include "imaging/gdi/page_drawing.h"
#include "tests/support/imaging/pages.h"

using enum PixelFormat;
using test::Bytes;

namespace
{

constexpr Colour kGround = MakeColour(200, 100, 0);

// The colours of a row of four device pixels, after `draw` has had their device context.
template <typename Draw>
std::vector<Colour> Drawn(Draw draw)
{
    CDibSurface surface;
    REQUIRE(surface.Create(nullptr, 4, 1, Bgr24));
    GdiFillSolidRect(surface.Dc(), 0, 0, 4, 1, kGround);
    {
        // Restores the context before the pixels are read, since a lambda may change the mapping
        // mode and GetPixel takes logical coordinates.
        const ScopedDcState state(surface.Dc());
        CHECK_OK(draw(surface.Dc()));
    }
    std::vector<Colour> colours;
    for (int x = 0; x < 4; ++x)
        colours.push_back(GetPixel(surface.Dc(), x, 0));
    return colours;
}

} // namespace

TEST_CASE("A page with alpha is blended over the device or over its background")
{
    const OwnedPage page = test::MakePage(3, 1, Bgra32, {9, 9, 9, 0, 255, 0, 100, 51, 1, 2, 3, 255});
    page->info.background = MakeColour(0, 250, 0);
    const auto with = [&](DrawFlags flags) {
        return Drawn([&](HDC dc) { return Page_DrawRectToDC(page.get(), dc, 0, 0, 3, 1, 0, 0, flags); });
    };
    // Alpha 0 leaves the ground, and 255 replaces it. Alpha 51 is one fifth: red 100 / 5 + 200 * 4
    // / 5 = 180, green 80, blue 51. The fourth pixel lies beyond the page.
    CHECK(with(DrawFlags::None) == std::vector{kGround, MakeColour(180, 80, 51), MakeColour(3, 2, 1), kGround});
    CHECK(with(DrawFlags::NoBlue) == std::vector{kGround, MakeColour(180, 80, 0), MakeColour(3, 2, 0), kGround});
    // The same fifth over the page's background: red 20, green 250 * 4 / 5 = 200, blue 51.
    CHECK(with(DrawFlags::FillBackground)[1] == MakeColour(20, 200, 51));
    // Opaque ignores the alpha of 0, so the stored 9s appear, without their red.
    CHECK(with(DrawFlags::Opaque | DrawFlags::NoRed)[0] == MakeColour(0, 9, 9));
}

TEST_CASE("Only what falls on the page is drawn, in the device context's own units")
{
    const OwnedPage page = test::MakePage(2, 1, Mono, {0x40});
    const Colour zero = ToColour(page->info.palette[0]);
    const Colour one = ToColour(page->info.palette[1]);
    // Two logical units make one device pixel and the origin is 10, so 10 to 18 covers the four
    // pixels exactly.
    const RECT destination{10, 0, 18, 2};
    const auto from = [&](SubPixelRect source) {
        return Drawn([&](HDC dc) {
            SetMapMode(dc, MM_ANISOTROPIC);
            SetWindowExtEx(dc, 2, 2, nullptr);
            SetViewportExtEx(dc, 1, 1, nullptr);
            SetWindowOrgEx(dc, 10, 0, nullptr);
            return Page_DrawScaled(page.get(), dc, &destination, source, DrawFlags::None, ResizeFilter::Box);
        });
    };
    CHECK(from({0, 0, 2, 1}) == std::vector{zero, zero, one, one});
    // Four source pixels meet four device pixels, and the outer two lie off the page. A source
    // wholly outside, as in the next check, still succeeds but draws nothing.
    CHECK(from({-1, 0, 3, 1}) == std::vector{kGround, zero, one, kGround});
    CHECK(from({5, 0, 9, 1}) == std::vector(4, kGround));

    const RECT source{0, 0, 2, 1};
    // A missing source is refused, while a missing destination counts as success; neither draws.
    CHECK(Drawn([&](HDC dc) {
              CHECK(Page_DrawStretched(page.get(), dc, &destination, nullptr, DrawFlags::None, ResizeFilter::Box) ==
                    kImgInvalidArgument);
              return Page_DrawStretched(page.get(), dc, nullptr, &source, DrawFlags::None, ResizeFilter::Box);
          }) == std::vector(4, kGround));
}

TEST_CASE("What is drawn on a lent rectangle comes back to its place")
{
    const OwnedPage page = test::MakePage(3, 2, GrayAlpha, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
    // Only columns 0 and 1 of row 1 lie on the page, so the context's origin is the page's pixel
    // (0, 1), with grey 4.
    const RECT rect{-4, 1, 2, 9};
    HDC dc = nullptr;
    REQUIRE_OK(Page_GetDC(page.get(), nullptr, &rect, &dc));
    CHECK(GetPixel(dc, 0, 0) == MakeColour(4, 4, 4));
    SetPixel(dc, 1, 0, MakeColour(99, 99, 99));
    CHECK(Page_Convert(page.get(), Gray) == kImgDcInUse);
    // A refused release leaves the page lent, so the right context can still be given back after
    // it.
    CHECK(Page_ReleaseDC(page.get(), ClientDc().Get()) == kImgInvalidArgument);
    CHECK(Page_ReleaseDC(page.get(), dc) == kOk);
    // Both lent pixels return opaque, even the one that was not drawn on. The last pixel lay
    // outside the rectangle and keeps its alpha of 6.
    CHECK(test::PixelsOf(page->info) == Bytes{1, 1, 2, 2, 3, 3, 4, 255, 99, 255, 6, 6});
}
