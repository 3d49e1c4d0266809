/*
 * Checks the JBIG2 encoder with small drawn pictures: which symbols and placements it extracts,
 * the exact bytes of one file, that written pages decode to the same pixels, and that failures
 * come back as result codes. Pictures drawn as text go to Write, which takes one codec from
 * opening to the written file; Encode wraps it with a stream of its own and requires success.
 * Tests that expect failure call Write directly, because it returns the result instead of ending
 * the test.
 */
#include "codecs/jbig2/symbol_extractor.h"
#include "tests/codecs/jbig2/pages.h"
#include "tests/support/allocations.h"
#include "tests/support/streams.h"

using namespace jbig2;
using test::Bytes;

namespace
{

constexpr Jbig2FileFlags kRandomAccessFile = Jbig2FileFlags::FileHeader | Jbig2FileFlags::EndOfFile;
constexpr Jbig2Mode kModes[] = {Jbig2Mode::WholePage, Jbig2Mode::InkBox, Jbig2Mode::Symbols};

// The first row sets the width, so there must be at least one row and no later row may be shorter.
// Only '#' sets a pixel.
CJbig2Bitmap Picture(std::initializer_list<std::string_view> rows)
{
    CJbig2Bitmap picture;
    REQUIRE_OK(picture.Create({static_cast<uint32_t>(rows.begin()->size()), static_cast<uint32_t>(rows.size())}));
    for (uint32_t y = 0; y < picture.Height(); ++y)
    {
        for (uint32_t x = 0; x < picture.Width(); ++x)
        {
            if (rows.begin()[y][x] == '#')
                picture.SetPixel(x, y);
        }
    }
    return picture;
}

// Holds six shapes if pixels that touch at a corner count as connected: a frame, the dot inside
// it, two equal falling diagonals, a corner of three pixels and a rising diagonal. The equal pair
// leaves five symbols.
CJbig2Bitmap Letters()
{
    return Picture({
        "#####..#...#.",
        "#...#...#...#",
        "#.#.#........",
        "#...#..##..#.",
        "#####..#..#..",
    });
}

ResultCode Write(const CJbig2Bitmap& page, uint32_t copies, Jbig2Mode mode, Jbig2FileFlags flags, CStream& stream)
{
    CJbig2Codec codec;
    codec.OpenEncoder({mode, true});
    for (uint32_t i = 0; i < copies; ++i)
        RETURN_IF_FAILED(codec.AddPage(page.Row(0), page.Width(), page.Height()));
    return codec.WriteFile(stream, flags);
}

Bytes Encode(const CJbig2Bitmap& page, uint32_t copies, Jbig2Mode mode, Jbig2FileFlags flags)
{
    const auto stream = test::MakeStream();
    REQUIRE_OK(Write(page, copies, mode, flags, *stream));
    return test::ContentsOf(*stream);
}

} // namespace

TEST_CASE("equal components share a symbol, and symbols are ordered by height, width and pixel count")
{
    PageSymbols found;
    REQUIRE_OK(CJbig2SymbolExtractor::Extract(Letters(), found));
    REQUIRE(found.symbols.size() == 5);
    CHECK(test::ToPbm(*found.symbols[3]) == test::ToPbm(Picture({"##", "#."})));
    CHECK(test::ToPbm(*found.symbols[4]) == test::ToPbm(Picture({"#####", "#...#", "#...#", "#...#", "#####"})));

    std::vector<uint32_t> placed;
    // Flattens each instance to left edge, top edge and symbol index. The expected list runs by
    // top edge, then left edge: {7, 0, 2} and {11, 0, 2} are the equal diagonals, and {2, 2, 0} is
    // the dot, the smallest symbol.
    for (const SymbolInstance& instance : found.instances)
        placed.insert(placed.end(), {instance.x, instance.y, instance.symbol});
    CHECK((placed == std::vector<uint32_t>{0, 0, 4, 7, 0, 2, 11, 0, 2, 2, 2, 0, 7, 3, 3, 10, 3, 1}));
}

TEST_CASE("a page whose components' boxes overlap many times is written as a generic region")
{
    CJbig2Bitmap hatched;
    REQUIRE_OK(hatched.Create({400, 400}));
    for (uint32_t at = 0; at < 400 * 400; ++at)
    {
        // Ink where x + y is a multiple of 3 gives diagonal lines that never touch, while the
        // boxes around them overlap heavily.
        if ((at % 400 + at / 400) % 3 == 0)
            hatched.SetPixel(at % 400, at / 400);
    }
    CHECK(Encode(hatched, 1, Jbig2Mode::Symbols, {}) == Encode(hatched, 1, Jbig2Mode::WholePage, {}));
}

TEST_CASE("files of many pages come back in both organisations, however they are split")
{
    constexpr uint32_t kPages = 260; // beyond one-byte page and segment numbers
    for (const Jbig2FileFlags flags : {kRandomAccessFile, kRandomAccessFile | Jbig2FileFlags::Sequential})
    {
        const Bytes file = Encode(Letters(), kPages, Jbig2Mode::Symbols, flags);
        // A piece size of 1 splits every number and header longer than a byte between calls.
        const auto [result, pages] = test::DecodePages(file, Jbig2Input::File, 1);
        CHECK(result == kOk);
        CHECK((pages == std::vector(kPages, test::ToPbm(Letters()))));

        CJbig2Codec codec;
        codec.OpenDecoder();
        // Here the file arrives in one call. Without Sequential, Write itself must report that the
        // file is complete; with it, plain success is expected.
        CHECK(codec.Write(file) == (flags == kRandomAccessFile ? kJbig2FileComplete : kOk));
    }
}

TEST_CASE("the layout of a random-access file with an ink box")
{
    const Bytes file = Encode(Picture({"....", "....", "...#"}), 1, Jbig2Mode::InkBox, kRandomAccessFile);
    // The only ink is at column 3 of row 2, so the box is 1 x 1 while the page stays 4 x 3. The
    // segment headers come before all the data, and their lengths must agree with the parts: 19
    // for the sixth, and 17 + 9 + 4 = 30 for the last three.
    const std::vector<Bytes> parts{
        {0x97, 0x4A, 0x42, 0x32, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 1},
        {0, 0, 0, 1, 48, 0, 1, 0, 0, 0, 19},
        {0, 0, 0, 2, 39, 0, 1, 0, 0, 0, 30},
        {0, 0, 0, 3, 49, 0, 1, 0, 0, 0, 0},
        {0, 0, 0, 4, 51, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 2, 0},
        {0, 0x03, 0xFF, 0xFD, 0xFF, 0x02, 0xFE, 0xFE, 0xFE},
        {0xAC, 0x02, 0xFF, 0xAC},
    };
    Bytes expected;
    for (const Bytes& part : parts)
        std::ranges::copy(part, std::back_inserter(expected));
    CHECK(file == expected);
}

TEST_CASE("failures of the stream, of memory and of the mode are reported")
{
    const CJbig2Bitmap page = Letters();
    const auto fileSize = std::ssize(Encode(page, 1, Jbig2Mode::Symbols, kRandomAccessFile));
    // Each budget is below the size of the whole file, so no write can finish.
    for (int64_t budget = 0; budget < fileSize; budget += 5)
    {
        test::FailingStream stream(budget);
        CHECK(FacilityOf(Write(page, 1, Jbig2Mode::Symbols, kRandomAccessFile, stream)) == Facility::Io);
    }

    const auto stream = test::MakeStream();
    CHECK(Write(page, 1, Jbig2Mode{3}, kRandomAccessFile, *stream) == kJbig2Failed);
    // The unknown mode must be refused before the first byte is written.
    CHECK(stream->GetSize() == 0);

    for (const Jbig2Mode mode : kModes)
    {
        std::vector<Bytes> files;
        test::ForEachFailingAllocation([&] {
            CMemStream output;
            // Runs that fail are passed over. A run that succeeds although an allocation failed
            // must still give a file that decodes to the page.
            if (Succeeded(output.Create()) && Succeeded(Write(page, 1, mode, kRandomAccessFile, output)))
                files.emplace_back(output.Bytes().begin(), output.Bytes().end());
        });
        // Without a single file, the loop below would check nothing.
        REQUIRE(!files.empty());
        for (const Bytes& file : files)
            CHECK((test::DecodePages(file, Jbig2Input::File).pages == std::vector<Bytes>{test::ToPbm(page)}));
    }
}
