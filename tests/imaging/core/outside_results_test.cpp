/*
 * Compares flips, quarter turns and a box reduction with pictures that other programs made from
 * the same source and that are stored as bitmap fixtures.
 */
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"

namespace
{

OwnedPage Fixture(const std::string& name)
{
    return test::LoadPage(test::ReadFixture(name + ".bmp"));
}

} // namespace

TEST_CASE("Flips and right angles equal those of pamflip")
{
    const std::pair<std::string, PageOpCode> flips[] = {{"mirror", PageOpCode::Mirror},
                                                        {"flip", PageOpCode::FlipRows},
                                                        {"90", PageOpCode::Rotate90},
                                                        {"180", PageOpCode::Rotate180},
                                                        {"270", PageOpCode::Rotate270}};
    for (const std::string picture : {"mono", "colour"})
    {
        for (const auto& flip : flips)
        {
            const std::string name = picture + "-" + flip.first;
            // Loaded anew for each flip, because ApplyOp changes the page in place. The expected
            // picture is found by name, such as "mono-90".
            const OwnedPage page = Fixture(picture);
            REQUIRE_OK(test::ApplyOp(*page, {flip.second}));
            CHECK_MESSAGE(test::PixelsOf(page->info) == test::PixelsOf(Fixture(name)->info), name);
        }
    }
}

TEST_CASE("A box reduction by whole factors is within one level of Pillow's")
{
    const OwnedPage page = Fixture("colour");
    REQUIRE_OK(Page_Resize(page.get(), 50, 15, ResizeFilter::Box));
    // The bytes are promoted to int before the subtraction, so 3 - 4 is -1 and not 255. Ranges of
    // different lengths compare as unequal, which covers the size too.
    CHECK(std::ranges::equal(test::PixelsOf(page->info), test::PixelsOf(Fixture("colour-box")->info),
                             [](uint8_t ours, uint8_t theirs) { return std::abs(ours - theirs) <= 1; }));
}
