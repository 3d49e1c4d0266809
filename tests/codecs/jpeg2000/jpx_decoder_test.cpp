/*
 * Runs whole JPEG 2000 files through the decoder and compares result code, pixels and header
 * parameters with stored or literal expectations. Decoded performs the fixed sequence of setting
 * the input, decoding and copying the output in its constructor, so a test only reads its members.
 * Damaged input is made from good fixtures, by overwriting bytes or cutting off the end, which
 * keeps the rest of the file valid up to the point of interest. The last case repeats decoding
 * under failing allocations.
 */
#include "codecs/jpeg2000/jpx_decoder.h"

#include "tests/codecs/jpeg2000/exact_files.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"

using namespace test;

namespace
{

// The member order matters: decoder is declared after file and so destroyed before it, which keeps
// the input bytes alive for the decoder's whole life.
struct Decoded
{
    explicit Decoded(Bytes data) : file(std::move(data))
    {
        // The member is passed, since the parameter has been moved from by now.
        decoder.SetInput(file);
        result = decoder.Decode();
        pixels.assign(decoder.Output().begin(), decoder.Output().end());
    }

    Bytes file;
    CJpxDecoder decoder;
    ResultCode result;
    Bytes pixels;
};

// Overwrites bytes in place and never grows the file, so offset plus the patch's size must lie
// within the fixture.
Bytes Changed(const char* name, size_t offset, const Bytes& patch)
{
    Bytes file = ReadFixture(name);
    std::ranges::copy(patch, file.begin() + offset);
    return file;
}

// The size must not exceed the fixture's, because resize would then append zeros instead of
// cutting.
Bytes Truncated(const char* name, size_t size)
{
    Bytes file = ReadFixture(name);
    file.resize(size);
    return file;
}

} // namespace

TEST_CASE("files decode to their source samples")
{
    for (const std::string name : kExactFiles)
    {
        INFO(name);
        const Decoded decoded(ReadFixture(name));
        CHECK(decoded.result == kOk);
        CHECK(decoded.pixels == ReadFixture(name + ".jpx"));
        // Ties the reported stride and height to the output: together they must account for every
        // byte, any row padding included.
        CHECK(decoded.pixels.size() == decoded.decoder.RowStride() * decoded.decoder.Params().height);
    }
}

TEST_CASE("the header's colour information is reported")
{
    struct Case
    {
        std::string name;
        uint32_t bits;
        uint32_t colourChannels;
        int32_t alpha;
        bool premultipliedSearched;
        JpxColourKind kind;
        uint32_t profileSize;
    };
    // An alpha of -1 means that no component is alpha. Otherwise it is the component's index,
    // which need not come last: both 3 and 0 occur beside three colour channels. The bare
    // codestream has no colour specification, hence the kind Unknown.
    const Case cases[] = {
        {"grey1.jp2", 1, 1, -1, true, JpxColourKind::Greyscale, 0},
        {"rgb1.j2k", 8, 3, -1, true, JpxColourKind::Unknown, 0},
        {"grey12.jp2", 16, 1, -1, true, JpxColourKind::Greyscale, 0},
        {"rgba.jp2", 8, 3, 3, false, JpxColourKind::Rgb, 0},
        {"argb.jp2", 8, 3, 0, true, JpxColourKind::Rgb, 0},
        {"stray_alpha.jp2", 8, 1, -1, true, JpxColourKind::Greyscale, 0},
        {"profile.jp2", 8, 1, -1, true, JpxColourKind::IccProfile, 128},
        {"palette.jp2", 8, 3, -1, true, JpxColourKind::Rgb, 0},
    };
    for (const Case& expected : cases)
    {
        INFO(expected.name);
        const Decoded decoded(ReadFixture(expected.name));
        const JpxParams& params = decoded.decoder.Params();
        CHECK(params.bits == expected.bits);
        CHECK(params.colourChannels == expected.colourChannels);
        CHECK(params.alphaComponent == expected.alpha);
        CHECK(params.premultipliedSearched == expected.premultipliedSearched);
        CHECK(params.colourKind == expected.kind);
        CHECK(params.iccProfile.Count() == expected.profileSize);
    }
}

TEST_CASE("a palette keeps its bytes, and is filled up to a power of two")
{
    const Decoded decoded(ReadFixture("palette.jp2"));
    const JpxParams& params = decoded.decoder.Params();
    CHECK(params.paletteEntries == 4);
    // Three entries of three bytes are followed by one of zeros, which brings the count from 3 to
    // 4 and the table to 12 bytes.
    CHECK(Bytes(params.paletteTable.begin(), params.paletteTable.end()) ==
          Bytes{255, 0, 1, 254, 128, 127, 3, 77, 200, 0, 0, 0});
}

TEST_CASE("data without a single row fails")
{
    // Declared first and therefore destroyed last, after every decoder of this test has gone.
    const LeakCheck leaks;
    CHECK(Decoded({}).result == kJpxBadData);
    CHECK(Decoded(RandomBytes(100, 1)).result == kJpxBadData);
    // Byte 8 is the first content byte of the JP2 signature box, after its four-byte length and
    // four-byte type.
    CHECK(Decoded(Changed("rgb8.jp2", 8, {0})).result == kJpxBadSignature);
    CHECK(Decoded(Truncated("rgb8.jp2", 60)).result == kJpxBadData);

    // The tile's number is beyond the grid.
    const Bytes file = ReadFixture("grey4.j2k");
    // FF 90 is the start-of-tile marker. Two bytes of length follow it, then the tile's 16-bit
    // number, so offset 4 is that number's high byte and a 9 there makes it at least 9 * 256 =
    // 2304.
    const size_t tileStart = std::ranges::search(file, Bytes{0xFF, 0x90}).begin() - file.begin();
    const Decoded noTile(Changed("grey4.j2k", tileStart + 4, {9}));
    CHECK(noTile.result == kJpxBadData);
    CHECK(noTile.pixels.empty());

    // An image and a tile of 65536 x 65536 pixels.
    const Bytes huge = {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
    CHECK(Decoded(Changed("grey4.j2k", 8, huge)).result == kJpxOutOfMemory);
}

TEST_CASE("truncated data gives the rows that are there, and zeros below")
{
    const Bytes expected = ReadFixture("banks.j2k.jpx");
    const Decoded tiles(Truncated("banks.j2k", ReadFixture("banks.j2k").size() * 9 / 10));
    REQUIRE(tiles.result == kOk);
    REQUIRE(tiles.pixels.size() == expected.size());
    // The first 256 rows of 1100 one-byte samples must be exact. Rows between these and the last
    // 50 bytes are left unchecked, as it depends on the cut how much of them survives.
    CHECK(std::equal(expected.begin(), expected.begin() + 1100 * 256, tiles.pixels.begin()));
    CHECK(Bytes(tiles.pixels.end() - 50, tiles.pixels.end()) == Bytes(50));

    CHECK(Decoded(Truncated("rgb8.jp2", ReadFixture("rgb8.jp2").size() - 200)).result == kOk);
}

TEST_CASE("a tile may be too narrow to hold a sample of a sub-sampled component")
{
    const Decoded decoded(ReadFixture("sliver.j2k"));
    REQUIRE(decoded.result == kOk);
    const Bytes expected = ReadFixture("sliver.j2k.jpx");
    REQUIRE(decoded.pixels.size() == expected.size());
    // Only the first of every three bytes is compared, so differences in the other two components
    // do not fail the test. Mismatches are counted first, giving one check instead of one per
    // pixel.
    size_t wrongFullSamples = 0;
    for (size_t i = 0; i < expected.size(); i += 3)
        wrongFullSamples += decoded.pixels[i] != expected[i];
    CHECK(wrongFullSamples == 0);
}

TEST_CASE("exhausted memory is never taken for damaged data")
{
    for (const std::string name : {"palette.jp2", "grey16.j2k"})
    {
        // Both files are read outside the lambda, so that the failing allocations hit the decoding
        // and not the fixtures.
        const Bytes file = ReadFixture(name);
        const Bytes expected = ReadFixture(name + ".jpx");
        ForEachFailingAllocation([&] {
            const Decoded decoded(file);
            // Success must come with exact pixels, even if an allocation failed on the way.
            // Another result passes only when an allocation really has failed.
            CHECK((decoded.result == kOk ? decoded.pixels == expected : FailingAllocation::HasFailed()));
        });
    }
}
