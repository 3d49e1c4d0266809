/*
 * Checks how pages change their pixel format, from the row converter to whole-page conversion, and
 * the colour reduction beneath it. The converter is driven in a fixed order: Begin, Prepare, then
 * one ConvertRow for each source row. The octree has its own order: Begin with the number of
 * pixels to come, add them, Reduce, then extract the palette. The last two tests tie the cell of a
 * colour to the tree, and the fast search to the plain walk. Expected bytes are in blue, green,
 * red order.
 */
#include "imaging/colour/colour_cube.h"
#include "imaging/colour/pixel_converter.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"

#include <numeric>
#include <vector>

using enum PixelFormat;
using test::Bytes;

namespace
{

// One row after the other, into a destination whose format and palette are set.
Bytes Convert(const PageInfo& source, PageInfo& destination, std::initializer_list<PageOp> options)
{
    PageOpList list;
    REQUIRE(list.Assign(options));
    CPixelConverter converter;
    ProgressRecord silent;
    REQUIRE_OK(converter.PixelConverter_Begin(source, destination, &list));
    // Begin takes out each option it carries out itself, so an empty list shows that none was left
    // to the caller.
    CHECK(list.IsEmpty());
    REQUIRE_OK(converter.PixelConverter_Prepare(silent));
    // Rows are packed to whole bytes without further padding: 3 pixels of 1 bit take (3 + 7) / 8 =
    // 1 byte. The width is the source's, as the destination only supplies the format and palette.
    const size_t rowBytes = (source.Width() * destination.header.biBitCount + 7) / 8;
    Bytes rows(rowBytes * source.Height());
    for (size_t y = 0; y < source.Height(); ++y)
        REQUIRE_OK(converter.PixelConverter_ConvertRow(&rows[y * rowBytes]));
    return rows;
}

// CubeNode takes the type of its own children as its argument, so even a node with nothing to add
// needs a type of its own.
struct CubeTestNode : CubeNode<CubeTestNode>
{
};

} // namespace

TEST_CASE("A picture of at most 256 colours survives being indexed")
{
    const OwnedPage page = test::NoisePage(61, 40, Indexed);
    const Bytes colours = test::BgraOf(page->info);
    // Each step starts from the result of the one before, so the colours go through a palette
    // twice and a loss at any step would stay visible.
    for (const PixelFormat format : {Bgr24, Indexed, Bgra32, Indexed})
    {
        REQUIRE_OK(Page_Convert(page.get(), format));
        CHECK(test::BgraOf(page->info) == colours);
    }
}

TEST_CASE("An indexed page of two values keeps exactly their colours in one bit")
{
    const OwnedPage page = test::MakePage(4, 1, Indexed, {200, 7, 7, 200});
    // A copy, since the conversion replaces the page's palette.
    const Palette before = page->info.palette;
    REQUIRE_OK(Page_Convert(page.get(), Mono));
    // 0x90 is 1001 in its top four bits: value 200, at both ends, became 1 and value 7 became 0.
    CHECK(test::PixelsOf(page->info) == Bytes{0x90});
    CHECK((page->info.palette[0] == before[7] && page->info.palette[1] == before[200]));
}

TEST_CASE("Every grey finds itself in a given grey palette")
{
    Bytes levels(256);
    std::iota(levels.begin(), levels.end(), 0);
    PageInfo target;
    target.SetFormat(Indexed);
    Palette_FillGrayRamp(target.palette);
    // Level n is expected at entry n, so the indices must equal the levels. Dithering is off, as
    // it would carry errors from pixel to pixel.
    CHECK(Convert(test::MakePage(256, 1, Gray, levels)->info, target,
                  {PaletteModeOp(PaletteMode::Given), DitherOp(false)}) == levels);
}

TEST_CASE("Dithering runs left to right on even rows and back on odd ones")
{
    PageInfo target;
    target.SetFormat(Mono);
    target.palette = {kBlackEntry, kWhiteEntry};
    const auto dithered = [&](const Bytes& levels) {
        return Convert(test::MakePage(3, 2, Gray, levels)->info, target, {PaletteModeOp(PaletteMode::Given)});
    };

    // The error of the pixel that is met first lights the one after it.
    CHECK(dithered({100, 100, 0, 0, 0, 0}) == Bytes{0x40, 0x00});
    // Row 1 starts at its right end. The 0 and the middle 100 turn black, and the error of that
    // 100 lifts the left pixel to white, bit 0x80. Going left to right would have lit the middle
    // one, 0x40.
    CHECK(dithered({0, 0, 0, 100, 100, 0}) == Bytes{0x00, 0x80});
}

TEST_CASE("A 1-bit page is inverted where that suits the given palette")
{
    const OwnedPage page = test::MakePage(8, 1, Mono, {0xC1});
    page->info.palette = {kWhiteEntry, GrayEntry(20)};
    PageInfo target;
    target.SetFormat(Mono);
    target.palette = {kBlackEntry, kWhiteEntry};
    // In the page a 0 is white and a 1 nearly black, while the target has black at 0 and white at
    // 1. So 1100 0001 becomes 0011 1110.
    CHECK(Convert(page->info, target, {PaletteModeOp(PaletteMode::Given)}) == Bytes{0x3E});
}

TEST_CASE("The converter swaps blue and red, and corrects gamma")
{
    PageInfo target;
    target.SetFormat(Bgra32);
    // The swap turns 0, 64, 255 into 255, 64, 0. Gamma 2 then lifts the 64 to 255 * sqrt(64 /
    // 255), about 127.7, and leaves both ends as they are. Alpha is filled in as 255.
    CHECK(Convert(test::MakePage(1, 1, Bgr24, {0, 64, 255})->info, target, {{PageOpCode::SwapBlueRed}, GammaOp(2)}) ==
          Bytes{255, 128, 0, 255});

    // A grey destination has no channels to swap, and its gamma is left for the caller to apply.
    PageInfo gray;
    gray.SetFormat(Gray);
    const PageOp given[] = {{PageOpCode::SwapBlueRed}, GammaOp(2), DitherOp(false)};
    PageOpList options;
    REQUIRE(options.Assign(given));
    const OwnedPage source = test::MakePage(1, 1, Bgr24, {0, 64, 255});
    CPixelConverter converter;
    REQUIRE_OK(converter.PixelConverter_Begin(source->info, gray, &options));
    // Only the dither option was taken; the other two stay in the order they were given.
    REQUIRE(options.Count() == 2);
    CHECK(options[0].code == PageOpCode::SwapBlueRed);
    CHECK(options[1].gamma == 2);
}

TEST_CASE("The octree merges the lightest colours into their mean")
{
    const uint8_t pixels[] = {10, 0, 0, 13, 0, 0, 200, 200, 200, 200, 200, 200, 200, 200, 200};
    COctreeQuantizer octree;
    ProgressRecord silent;
    Palette palette;
    REQUIRE(octree.Octree_Begin(8, 5));
    REQUIRE(octree.Octree_AddPixels(pixels, 5, 3));
    REQUIRE_OK(octree.Octree_Reduce(2, silent));
    REQUIRE(octree.Octree_ExtractPalette(palette) == 2);
    // The two blues have one pixel each against three of the grey, so they are merged: (10 + 13) /
    // 2 = 11.5, rounded up to 12.
    CHECK(palette[0] == RgbQuad{12, 0, 0, 255});
    CHECK(palette[1] == RgbQuad{200, 200, 200, 255});
    // Red 140 has its top bit set in red alone, so its first octant holds neither entry and the
    // search must look beyond it. By squared differences, entry 0 is at 144 + 19600 = 19744 and
    // entry 1 at 83600.
    CHECK(octree.Octree_FindNearest({0, 0, 140}) == 0);
}

TEST_CASE("The octree refuses more colours than it was begun for, and keeps those it has")
{
    const uint8_t pixels[] = {10, 20, 30, 200, 100, 0};
    COctreeQuantizer octree;
    ProgressRecord silent;
    Palette palette;
    REQUIRE(octree.Octree_Begin(8, 1));
    // The first of the two pixels fits and stays; the call still reports failure because of the
    // second.
    CHECK_FALSE(octree.Octree_AddPixels(pixels, 2, 3));
    CHECK_FALSE(octree.Octree_AddColor({0, 0, 255}, 1));
    REQUIRE_OK(octree.Octree_Reduce(kPaletteSize, silent));
    REQUIRE(octree.Octree_ExtractPalette(palette) == 1);
    CHECK(palette[0] == RgbQuad{10, 20, 30, 255});
}

TEST_CASE("The octree keeps the sums of more pixels of one colour than 32 bits can add up")
{
    // 17,000,000 pixels of 255 add up to 4,335,000,000, above the 4,294,967,295 that 32 bits hold.
    // A wrapped sum would give a mean of about 2 instead of 255.
    constexpr uint32_t kWidth = 1000;
    constexpr uint32_t kHeight = 17000;
    const std::vector<uint8_t> row(kWidth * 3, UINT8_MAX);
    COctreeQuantizer octree;
    REQUIRE(octree.Octree_Begin(8, uint64_t{kWidth} * kHeight));
    bool added = true;
    // After a refusal nothing more is added, and one check after the loop stands for all 17000
    // rows.
    for (uint32_t y = 0; y < kHeight; ++y)
        added = added && octree.Octree_AddPixels(row.data(), kWidth, 3);
    REQUIRE(added);
    ProgressRecord silent;
    Palette palette;
    REQUIRE_OK(octree.Octree_Reduce(kPaletteSize, silent));
    REQUIRE(octree.Octree_ExtractPalette(palette) == 1);
    CHECK(palette[0] == RgbQuad{255, 255, 255, 255});
}

TEST_CASE("More colours than the octree has nodes for are reduced without shifting the mean")
{
    const OwnedPage page = test::NoisePage(500, 400, Bgr24);
    // Reads the page as it is at the time of the call, so the same lambda serves before and after
    // the conversion. Alpha bytes count in the mean too.
    const auto mean = [&] {
        const Bytes pixels = test::BgraOf(page->info);
        return std::accumulate(pixels.begin(), pixels.end(), 0.0) / pixels.size();
    };
    const double before = mean();
    REQUIRE_OK(Page_Convert(page.get(), Indexed));
    // A palette of few colours could also keep the mean, so a least number of entries is asked for
    // as well.
    CHECK(page->info.header.biClrUsed >= 64);
    CHECK(std::abs(mean() - before) < 0.5);
}

TEST_CASE("A colour's cell holds the top five bits of red, green and blue, in that order")
{
    // The octree's walks start from the node of a colour's cell, so the cell must name exactly that node.
    CHECK(CellOf({.blue = 0x07, .green = 0x07, .red = 0x07, .reserved = 0xFF}) == 0);
    CHECK(CellOf({.blue = 0xF8, .green = 0x00, .red = 0x00}) == 0x001F);
    CHECK(CellOf({.blue = 0x00, .green = 0xF8, .red = 0x00}) == 0x03E0);
    CHECK(CellOf({.blue = 0x00, .green = 0x00, .red = 0xF8}) == 0x7C00);
    // Here 0x2D gives 5, 0x4B gives 9 and 0x9F gives 19, so the cell is 5 * 1024 + 9 * 32 + 19 =
    // 0x1533.
    CHECK(CellOf({.blue = 0x9F, .green = 0x4B, .red = 0x2D}) == (0x2D >> 3 << 10 | 0x4B >> 3 << 5 | 0x9F >> 3));
}

TEST_CASE("The search through cells answers what a walk down the tree answers")
{
    // Entries end at every depth, so that a cell lists an entry's ancestors beside it and far entries beside near ones;
    // some colours come twice, so that ties are met.
    uint32_t seed = 1;
    // A fixed seed makes each run build the same tree and ask for the same colours. The unsigned
    // product wraps by design.
    const auto next = [&] {
        seed = seed * 1103515245 + 12345;
        return static_cast<uint8_t>(seed >> 16);
    };
    Palette palette{};
    // Room for the root and a full path for each entry, so the nodes never run out. The root sits
    // at index kNoNode: it is nobody's child, so its index can also mean that there is no child.
    std::vector<CubeTestNode> nodes(1 + kPaletteSize * kCubeLevels); // the root first
    NodeIndex used = 1;
    for (int16_t index = 0; index < static_cast<int16_t>(kPaletteSize); ++index)
    {
        // Entry 15 repeats entry 7, and 31 repeats 15. Each draws its own depth, so equal colours
        // may end at different nodes.
        palette[index] = index % 16 == 15 ? palette[index / 2] : RgbQuad{next(), next(), next()};
        CubeTestNode* node = &nodes[kNoNode];
        // The depth is drawn once, from 1 to kCubeLevels - 1, and the walk adds the nodes it lacks
        // on the way down.
        for (const uint32_t depth = 1 + next() % (kCubeLevels - 1); node->level < depth;)
        {
            const uint32_t octant = node->OctantOf(palette[index]);
            if (node->children[octant] == kNoNode)
            {
                node->Adopt(nodes[used], used, octant);
                ++used;
            }
            node = &nodes[node->children[octant]];
        }
        // The first colour to end at a node keeps it. A later one stays in the palette but is not
        // in the tree.
        if (node->entry == CubeTestNode::kNoEntry)
            node->entry = index;
    }

    CCubeSearch<CubeTestNode> search;
    REQUIRE(search.Begin(nodes.data(), palette));
    uint32_t differing = 0;
    for (uint32_t query = 0; query < 300000; ++query)
    {
        const RgbQuad colour{next(), next(), next()};
        NearestEntry walked;
        // The slow reference answer: every entry that the walk visits is offered with its
        // distance.
        nodes[kNoNode].Search(nodes.data(), colour, [&](const CubeNode<CubeTestNode>& node) {
            if (node.entry != CubeTestNode::kNoEntry)
                walked.Offer(node.entry, ColorDistance(colour, palette[node.entry]));
        });
        // Indices are compared, not distances, so both searches must also settle ties alike.
        differing += search.FindNearest(colour) != walked.index;
    }
    CHECK(differing == 0);
}
