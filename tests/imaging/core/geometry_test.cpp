/*
 * Checks resizing and rotating against rows worked out by hand and against a second, plain
 * computation of the same result. Pages are made from literal bytes or noise, go through a resize
 * or a turn, and are read back as bytes for an exact comparison. For free rotations TurnedPixel
 * computes each expected pixel from a copy of the source, which has to be taken before the turn
 * replaces the page's pixels.
 */
#include "imaging/resample/weights.h"
#include "tests/support/imaging/pages.h"

#include <cmath>

using enum PixelFormat;
using test::Bytes;

namespace
{

Bytes ResizedRow(const Bytes& levels, uint32_t width, ResizeFilter filter)
{
    const OwnedPage page = test::MakePage(levels.size(), 1, Gray, levels);
    CHECK_OK(Page_Resize(page.get(), width, 1, filter));
    return test::PixelsOf(page->info);
}

// One pixel of a grey picture that is turned by any angle, straight from the definition.
uint8_t TurnedPixel(const Bytes& source, const Rect& from, const Rect& to, double degrees, bool smooth, int i, int j)
{
    const double s = std::sin(degrees * 0.017453292519943295);
    const double c = std::cos(degrees * 0.017453292519943295);
    // Goes backwards, from a pixel of the result to the point of the source that it shows: the
    // offset from the centre of `to` is turned and added to the centre of `from`. That way each
    // result pixel gets exactly one value.
    const double x = c * (i - to.right / 2.0) - s * (j - to.bottom / 2.0) + from.right / 2.0 + 0.5;
    const double y = s * (i - to.right / 2.0) + c * (j - to.bottom / 2.0) + from.bottom / 2.0 + 0.5;
    // A point outside the source yields 77, the level of the background that the rotation test
    // passes. Rows are taken as from.right bytes apart, so `source` must hold no row padding.
    const auto at = [&](int column, int row) -> uint32_t {
        return LiesInside({column, row, column + 1, row + 1}, from) ? source[row * from.right + column] : 77;
    };
    // The conversion to int cuts towards zero, so a sum between -1 and 0 still lands on column or
    // row 0.
    if (!smooth)
        return at(x + 0.5, y + 0.5);
    const int x0 = std::floor(x);
    const int y0 = std::floor(y);
    // Fractions become rounded steps of 1/4096: 0.25 gives 1024. The floor above keeps them from
    // being negative; one that rounds up to 4096 hands the whole weight to the neighbour.
    const uint32_t fx = (x - x0) * 4096 + 0.5;
    const uint32_t fy = (y - y0) * 4096 + 0.5;
    // The four weights add up to 4096 * 4096, or 2 to the 24th, which the shift divides out. Even
    // 255 times that sum stays below 2 to the 32nd, so it fits uint32_t.
    return (at(x0, y0) * (4096 - fx) * (4096 - fy) + at(x0 + 1, y0) * fx * (4096 - fy) +
            at(x0, y0 + 1) * (4096 - fx) * fy + at(x0 + 1, y0 + 1) * fx * fy) >>
           24;
}

} // namespace

TEST_CASE("The filters weigh a row as defined")
{
    CHECK(ResizedRow({10, 20, 30, 40, 50, 60}, 2, ResizeFilter::Nearest) == Bytes{20, 50});
    CHECK(ResizedRow({0, 200}, 4, ResizeFilter::Box) == Bytes{0, 0, 200, 200});
    CHECK(ResizedRow({0, 200}, 3, ResizeFilter::Box) == Bytes{0, 100, 200});
    CHECK(ResizedRow({0, 40, 80, 120}, 1, ResizeFilter::Box) == Bytes{60});
    // Box would give 0 and 240; the cubic filter reaches across the step, which pulls the two
    // values towards each other.
    CHECK(ResizedRow({0, 0, 240, 240}, 2, ResizeFilter::Cubic) == Bytes{4, 235});
}

TEST_CASE("Box weights stay inside the source and add up to one")
{
    for (const double end : {7.0, 7.3, 1000.0, 9001.5, 60000.0})
    {
        for (const uint32_t count : {1, 3, 6, 7, 400})
        {
            BoxWeights weights;
            REQUIRE(BuildBoxWeights(0.25, end, count, weights));
            for (uint32_t i = 0; i < count; ++i)
            {
                uint64_t sum = 0;
                uint32_t last = 0;
                weights.ForEachTap(i, [&](uint32_t pixel, uint32_t weight) {
                    sum += weight;
                    last = pixel;
                });
                // `last` is a pixel index: for an end of 7.3 it may be 7, as part of that pixel is
                // covered, but for 7.0 it may not.
                REQUIRE_MESSAGE((sum == kWeightOne && last < end), end, " into ", count, " at ", i);
            }
        }
    }
}

TEST_CASE("Resampling into another format equals resampling a converted page")
{
    const Rect from{11, 2, 36, 19};
    for (const PixelFormat format : test::kRasterFormats)
    {
        for (const ResizeFilter filter : {ResizeFilter::Nearest, ResizeFilter::Box, ResizeFilter::Cubic})
        {
            const OwnedPage source = test::NoisePage(37, 21, format);
            const OwnedPage direct = Page_New(14, 30, Bgra32, 0);
            REQUIRE_OK(Page_ResizeInto(direct.get(), nullptr, source.get(), &from, filter));

            // Alpha that the source lacks is not filtered, but opaque.
            const OwnedPage converted = Page_New(14, 30, TrueColourFor(format), 0);
            // Converts the source itself, so the direct resize has to run before this.
            REQUIRE_OK(Page_Convert(source.get(), TrueColourFor(format)));
            REQUIRE_OK(Page_ResizeInto(converted.get(), nullptr, source.get(), &from, filter));
            CHECK(test::PixelsOf(direct->info) == test::BgraOf(converted->info));
        }
    }
}

TEST_CASE("Resizing 1-bit pixels into a rectangle keeps their neighbours")
{
    const OwnedPage source = test::MakePage(16, 1, Mono, {0x01, 0x00});
    const OwnedPage page = test::MakePage(24, 1, Mono, {0xFF, 0xFF, 0xFF});
    // Pixels 6 to 8 are 0, 1, 0, and each is doubled into columns 13 to 18 as 0, 0, 1, 1, 0, 0.
    // Both ends fall inside a byte whose other bits must stay set, which gives 11111001 and
    // 10011111.
    const Rect from{6, 0, 9, 1};
    const Rect to{13, 0, 19, 1};
    CHECK_OK(Page_ResizeInto(page.get(), &to, source.get(), &from, ResizeFilter::Nearest));
    CHECK(test::PixelsOf(page->info) == Bytes{0xFF, 0xF9, 0x9F});
}

TEST_CASE("Resizing refuses rectangles that overlap or stick out, but forgives rounding")
{
    const OwnedPage page = test::NoisePage(10, 10, Gray);
    const Rect corner{0, 0, 5, 5};
    CHECK(Page_ResizeRect(*page, *page, {4, 4, 10, 10}, &corner, ResizeFilter::Box) == kImgInvalidArgument);
    CHECK(Page_ResizeRect(*page, *page, {5, 0, 10.1, 10}, &corner, ResizeFilter::Box) == kImgInvalidArgument);
    // Touches the corner at column 5 without sharing a pixel, and leaves the page by no more than
    // a rounding error of doubles.
    CHECK_OK(Page_ResizeRect(*page, *page, {5, -1e-15, 10 + 2e-15, 10}, &corner, ResizeFilter::Box));
    CHECK(Page_Resize(page.get(), 3, 3, ResizeFilter{3}) == kImgInvalidArgument);
    CHECK(Page_Resize(test::NoisePage(4, 4, Indexed).get(), 3, 3, ResizeFilter::Box) == kImgInvalidPageFormat);
}

TEST_CASE("Every pixel of a free rotation has its defined value")
{
    const Rect from{0, 0, 150, 110};
    for (const double degrees : {45.0, -200.5, 3.0})
    {
        for (const bool smooth : {false, true})
        {
            const OwnedPage page = test::NoisePage(from.right, from.bottom, Gray);
            const Bytes source = test::PixelsOf(page->info);
            REQUIRE_OK(Page_Rotate(page.get(), degrees, MakeColour(77, 77, 77), smooth));
            const Rect to = page->info.Bounds();
            Bytes expected;
            for (int pixel = 0; pixel < to.right * to.bottom; ++pixel)
                expected.push_back(TurnedPixel(source, from, to, degrees, smooth, pixel % to.right, pixel / to.right));
            CHECK(test::PixelsOf(page->info) == expected);
        }
    }
}

TEST_CASE("The corners of a free rotation are opaque unless the colour's alpha is asked for")
{
    for (const PixelOpFlags flags : {PixelOpFlags::None, PixelOpFlags::Alpha})
    {
        const OwnedPage page = test::NoisePage(100, 50, Bgra32);
        REQUIRE_OK(Page_Rotate(page.get(), 45, MakeColour(1, 2, 3, 4), true, flags));
        // (100 + 50) * cos 45 is 106.07, for the width as for the height.
        CHECK(page->info.Bounds() == Rect{0, 0, 106, 106});
        const Bytes pixels = test::PixelsOf(page->info);
        CHECK(Bytes(pixels.begin(), pixels.begin() + 4) ==
              Bytes{3, 2, 1, flags == PixelOpFlags::None ? kOpaque : uint8_t{4}});
    }
}

TEST_CASE("Angles are reduced to right angles")
{
    // Whole turns drop out: 450 and -270 both leave 90, which turns anticlockwise, so the right
    // column 2, 4 becomes the top row.
    const std::pair<double, Bytes> cases[] = {
        {450, {2, 4, 1, 3}}, {-270, {2, 4, 1, 3}}, {-180, {4, 3, 2, 1}}, {-90, {3, 1, 4, 2}}, {-360, {1, 2, 3, 4}}};
    for (const auto& [degrees, expected] : cases)
    {
        const OwnedPage page = test::MakePage(2, 2, Gray, {1, 2, 3, 4});
        CHECK_OK(Page_Rotate(page.get(), degrees, 0, false));
        CHECK(test::PixelsOf(page->info) == expected);
    }
}
