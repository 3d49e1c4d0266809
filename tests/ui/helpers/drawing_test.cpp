/*
 * Checks colour conversion, gradient and arrow drawing, buffered painting and size fitting against
 * exact numbers and pixels. The conversions run over a table read by OpenTable. The painting cases
 * draw on a small canvas and read back single pixels, colour counts and bounding boxes, whose
 * right and bottom edges are exclusive.
 */
#include "tests/support/windows/canvas.h"
#include "tests/ui/helpers/tables.h"
#include "ui/drawing/hls.h"
#include "ui/drawing/shapes.h"
#include "ui/window/paint.h"

namespace
{

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

} // namespace

TEST_CASE("colours convert as in Python's colorsys")
{
    std::istringstream table = OpenTable("colours.txt");
    // A row holds an input triple and two answers. The triple is read once as RGB and once as HLS,
    // so one row tests both directions.
    for (int a, b, c, hue, lightness, saturation, red, green, blue;
         table >> a >> b >> c >> hue >> lightness >> saturation >> red >> green >> blue;)
    {
        const HlsColor hls = RgbToHls(RGB(a, b, c));
        const COLORREF rgb = HlsToRgb({uint8_t(a), uint8_t(b), uint8_t(c)});
        // Hue is circular, so a difference of 255 between the two ends becomes 1 and passes the
        // tolerance.
        const int error =
            std::max({abs(hls.hue - hue) % 254, abs(hls.lightness - lightness), abs(hls.saturation - saturation),
                      abs(GetRValue(rgb) - red), abs(GetGValue(rgb) - green), abs(GetBValue(rgb) - blue)});
        CHECK_MESSAGE(error <= 1, a, " ", b, " ", c);
    }
    CHECK(RgbToHls(kRed) == HlsColor{255, 127, 255});
    // Positive percentages go towards white, 100 + 20% of 155 = 131. Negative ones go towards
    // black.
    CHECK(AdjustColorLightness(RGB(100, 100, 100), 20, 0) == RGB(131, 131, 131));
    CHECK(AdjustColorLightness(RGB(100, 100, 100), -50, 0) == RGB(50, 50, 50));
    CHECK(AdjustColorLightness(kRed, 0, -100) == RGB(127, 127, 127));
}

TEST_CASE("a gradient includes its right edge, and an arrow its corners")
{
    const test::Canvas canvas(30, 30);
    DrawHorizontalGradient(canvas.Dc(), {2, 0, 12, 3}, kRed, kBlue);
    CHECK(canvas.BoundsOf(kRed) == RECT{2, 0, 3, 3});
    // Column 7 is halfway between the inclusive columns 2 and 12.
    CHECK(canvas.At(7, 1) == RGB(127, 0, 127));
    CHECK(canvas.BoundsOf(kBlue) == RECT{12, 0, 13, 3});
    // With left equal to right there is still one column to paint, in the first colour.
    DrawHorizontalGradient(canvas.Dc(), {20, 0, 20, 1}, kRed, kBlue);
    CHECK(canvas.At(20, 0) == kRed);

    DrawArrowTriangle(canvas.Dc(), {10, 10, 16, 13}, ArrowDirection::Down, 0);
    CHECK(canvas.BoundsOf(0) == RECT{10, 10, 17, 14});
    // The inclusive rectangle is 7 wide and 4 high, and each row loses a pixel at both ends.
    CHECK(canvas.Count(0) == 7 + 5 + 3 + 1);
}

TEST_CASE("off-screen painting starts from the target's pixels and reaches only its rectangle, at its end")
{
    const test::Canvas canvas(30, 30, kBlue);
    {
        const RECT rect = {10, 5, 20, 25};
        const CMemoryPaintDC buffer(canvas.Dc(), &rect);
        // Drawing uses the target's coordinates: clipping {0, 0, 15, 30} to the paint rectangle
        // leaves {10, 5, 15, 25}.
        GdiFillSolidRectR(buffer.Get(), {0, 0, 15, 30}, kRed);
        CHECK(canvas.Count(kRed) == 0);
    }
    CHECK(canvas.BoundsOf(kRed) == RECT{10, 5, 15, 25});
    // The unpainted right half of the rectangle must have kept the blue copied from the target.
    CHECK(canvas.Count(kBlue) == 30 * 30 - 5 * 20);
}

TEST_CASE("sizes are fitted into a box in both directions")
{
    // The smaller of the ratios 2 and 4 wins.
    CHECK(ScaleSizeToFit({100, 50}, {200, 200}) == SIZE{200, 100});
    CHECK(ScaleSizeToFit({500, 1000}, {200, 200}) == SIZE{100, 200});
}
