#include "codecs/codec_results.h"
#include "codecs/jbig2/segments/segment_header.h"
#include "tests/codecs/jbig2/pages.h"
#include "tests/support/allocations.h"

using namespace jbig2;
using test::Bytes;

namespace
{

constexpr size_t kPageSegmentBytes = 30; // every fixture starts with one

std::vector<std::string> StreamNames()
{
    std::vector<std::string> names;
    for (const std::wstring& file : test::ListFolder(test::FixturePath("")))
    {
        if (file.ends_with(L".jb2"))
            names.emplace_back(file.begin(), file.end() - 4);
    }
    REQUIRE(!names.empty());
    return names;
}

Bytes Words(std::initializer_list<uint32_t> words)
{
    Bytes bytes(words.size() * 4);
    for (size_t at = 0; const uint32_t word : words)
        StoreBe<uint32_t>(&bytes[4 * at++], word);
    return bytes;
}

Bytes operator+(Bytes left, const Bytes& right)
{
    std::ranges::copy(right, std::back_inserter(left));
    return left;
}

Bytes Segment(uint32_t number, SegmentType type, const Bytes& data, Vector<uint32_t> referred = {}, uint32_t page = 1)
{
    ByteBuffer header;
    ByteWriter out(header, kJbig2Failed);
    SegmentHeader{number, type, std::move(referred), page, static_cast<uint32_t>(data.size())}.WriteHeader(out);
    return Bytes(header.begin(), header.end()) + data;
}

Bytes PageOf(uint32_t width, uint32_t height, uint32_t page = 1)
{
    return Segment(0, SegmentType::PageInformation, Words({width, height, 11811, 23622}), {}, page);
}

Bytes Stripe(uint32_t lastRow)
{
    return Segment(9, SegmentType::EndOfStripe, Words({lastRow}));
}

// Arithmetic, with template 1.
Bytes Dictionary(uint32_t number, uint32_t symbolCount, Vector<uint32_t> referred = {}, uint32_t page = 1)
{
    return Segment(number, SegmentType::SymbolDictionary, Words({0x040003FF, symbolCount, symbolCount}),
                   std::move(referred), page);
}

test::DecodedPages Decode(ByteSpan segments, size_t pieceSize = SIZE_MAX)
{
    return test::DecodePages(segments, Jbig2Input::Segments, pieceSize);
}

} // namespace

TEST_CASE("every coding mode decodes, whole and a byte at a time")
{
    for (const std::string& name : StreamNames())
    {
        CAPTURE(name);
        for (const size_t pieceSize : {SIZE_MAX, size_t{1}})
        {
            const auto [result, pages] = Decode(test::ReadFixture(name + ".jb2"), pieceSize);
            CHECK(result == kOk);
            CHECK((pages == std::vector<Bytes>{test::ReadFixture(name + ".pbm")}));
        }
    }
}

TEST_CASE("streams that are cut short fail, and damaged ones end")
{
    const size_t stride = test::IsEmulated() ? 997 : 61;
    size_t at = 0;
    for (const std::string& name : StreamNames())
    {
        CAPTURE(name);
        const Bytes stream = test::ReadFixture(name + ".jb2");
        CHECK(Decode(ByteSpan(stream).first(stream.size() - 3)).result == kJbig2Failed);
        for (; kPageSegmentBytes + at < stream.size(); at += stride)
        {
            Bytes damaged = stream;
            damaged[kPageSegmentBytes + at] ^= 1 << at % 8;
            CHECK(Decode(damaged).pages.size() >= 1);
            CHECK(Decode(ByteSpan(stream).first(kPageSegmentBytes + at)).pages.size() == 1);
        }
        at -= stream.size() - kPageSegmentBytes;
    }
}

TEST_CASE("a page keeps what decodes, and answers its first failure")
{
    Bytes deepChain = Dictionary(1000, 0, {1001});
    for (uint32_t number = 1001; number < 3000; ++number)
        deepChain = std::move(deepChain) + Dictionary(number, 0, {number + 1}, kNoPage);

    const Bytes emptyRegion = Words({8, 8, 0, 0}) + Bytes{0};
    const std::pair<std::string, Bytes> faults[] = {
        {"refers to itself", Dictionary(100, 0, {100})},
        {"cycle", Dictionary(100, 0, {101}) + Dictionary(101, 0, {100})},
        {"deep chain", deepChain},
        {"symbols without data", Dictionary(100, 100000)},
        {"too many symbols", Dictionary(100, 0xFFFFFF)},
        {"missing custom table", Segment(100, SegmentType::SymbolDictionary, Bytes{0, 0x0D} + Words({0, 0}))},
        {"region far beyond the page",
         Segment(100, SegmentType::ImmediateGeneric, Words({60000, 60000, 0, 0, 0x000203FF}))},
        {"text without dictionary", Segment(100, SegmentType::ImmediateText, emptyRegion + Words({0, 0}))},
        {"missing reference", Segment(100, SegmentType::ImmediateRefinement, emptyRegion + Bytes{1, 0}, {99})},
        {"patterns overflow", Segment(100, SegmentType::PatternDictionary, Bytes{0, 128, 1} + Words({0x02000000}))},
    };
    const Bytes stream = test::ReadFixture("template0.jb2");
    const Bytes page(stream.begin(), stream.begin() + kPageSegmentBytes);
    const Bytes region(stream.begin() + kPageSegmentBytes, stream.end());
    CHECK(Decode(page + Dictionary(100, 0, {99}) + region).result == kOk);
    for (const auto& fault : faults)
    {
        INFO(fault.first);
        const auto [result, pages] = Decode(page + fault.second + region);
        CHECK(result == kJbig2Failed);
        CHECK((pages == std::vector<Bytes>{test::ReadFixture("template0.pbm")}));
    }
}

TEST_CASE("a region that covers the whole page combines with the page's colour by its operator")
{
    constexpr size_t kPageFlags = kPageSegmentBytes - 3;
    constexpr size_t kRegionFlags = kPageSegmentBytes + 11 + 16;
    constexpr uint8_t kBlackPage = 4;

    const Bytes stream = test::ReadFixture("template0.jb2");
    const Bytes picture = test::ReadFixture("template0.pbm");
    CJbig2Bitmap region;
    REQUIRE_OK(region.Create({77, 48}));
    const size_t headerBytes = picture.size() - PackedBytes(77, 1) * 48;
    for (uint32_t y = 0; y < region.Height(); ++y)
        std::copy_n(&picture[headerBytes + y * PackedBytes(77, 1)], PackedBytes(77, 1), region.Row(y));

    for (const bool black : {false, true})
    {
        for (uint8_t op = 0; op <= ToUnderlying(Operator::Replace); ++op)
        {
            CAPTURE(black);
            CAPTURE(op);
            Bytes changed = stream;
            REQUIRE(changed[kRegionFlags] == 0);
            changed[kPageFlags] = black ? kBlackPage : 0;
            changed[kRegionFlags] = op;
            CJbig2Bitmap expected;
            REQUIRE_OK(expected.Create(region.GetSize()));
            expected.Fill(black);
            expected.Compose(region, {}, Operator{op});
            CHECK((Decode(changed).pages == std::vector<Bytes>{test::ToPbm(expected)}));
        }
    }
}

TEST_CASE("stripes give a page its height only when that is unknown")
{
    const std::pair<Bytes, uint32_t> cases[] = {
        {PageOf(8, UINT32_MAX) + Stripe(199) + Stripe(99), 200},
        {PageOf(8, UINT32_MAX) + Stripe(65535), 65536},
        {PageOf(8, 10) + Stripe(70000), 10},
        {PageOf(8, UINT32_MAX) + Stripe(65536), 0},
        {PageOf(8, UINT32_MAX), 0},
        {PageOf(0, 10), 0},
        {Stripe(1), 0},
    };
    for (const auto& [stream, height] : cases)
    {
        const auto [result, pages] = Decode(stream);
        CJbig2Bitmap blank;
        REQUIRE_OK(blank.Create({8, height}));
        CHECK(result == (height != 0 ? kOk : kJbig2Failed));
        CHECK((pages.at(0) == (height != 0 ? test::ToPbm(blank) : Bytes())));
    }
}

TEST_CASE("pages are found by their number, and decoded once")
{
    CJbig2Codec codec;
    CHECK(codec.GetPageCount() == -1);
    codec.OpenDecoder();
    const Bytes header = Bytes(kJbig2FileId.begin(), kJbig2FileId.end()) + Bytes{1} + Words({UINT32_MAX});
    CHECK(codec.Write(header + test::ReadFixture("mmr.jb2") + PageOf(5, 6, 3) + PageOf(7, 8, 3)) == kOk);
    CHECK(codec.GetPageCount() == 2);
    REQUIRE_OK(codec.EndOfData());

    Jbig2PageInfo info;
    CHECK(codec.GetPageInfo(1, info) == kCodecInvalidPage);
    CHECK(codec.DecodePage(1) == kOk);
    CHECK(codec.GetPageBits(1) == nullptr);
    REQUIRE_OK(codec.GetPageInfo(2, info));
    CHECK((info.width == 5 && info.height == 6 && info.xResolution == 11811 && info.yResolution == 23622));
    CHECK(codec.AddPage(header.data(), 1, 1) == kJbig2Failed);

    REQUIRE_OK(codec.DecodePage(0));
    CHECK(test::PbmOfPage(codec, 0) == test::ReadFixture("mmr.pbm"));
    codec.ReleasePage(0);
    CHECK(codec.GetPageBits(0) == nullptr);
    REQUIRE_OK(codec.DecodePage(0));
    CHECK(codec.GetPageBits(0)[1] == 0);

    codec.OpenDecoder();
    CHECK(codec.Write(Bytes(9, 'x')) == kJbig2Failed);
    CHECK(codec.Write(header) == kJbig2Failed);
}

TEST_CASE("a dictionary may come from another handle")
{
    const Bytes stream = test::ReadFixture("corner1-0.jb2");
    const ByteSpan rest = ByteSpan(stream).subspan(kPageSegmentBytes);
    SegmentHeader dictionary;
    const size_t headerBytes = dictionary.ParseHeader(rest);
    CJbig2Codec globals;
    globals.OpenDecoder(Jbig2Input::Segments);
    REQUIRE_OK(globals.Write(rest.first(headerBytes + dictionary.dataLength)));

    CJbig2Codec codec;
    codec.OpenDecoder(Jbig2Input::Segments, &globals);
    REQUIRE_OK(codec.Write(ByteSpan(stream).first(kPageSegmentBytes)));
    REQUIRE_OK(codec.Write(rest.subspan(headerBytes + dictionary.dataLength)));
    REQUIRE_OK(codec.EndOfData());
    REQUIRE_OK(codec.DecodePage(0));
    CHECK(test::PbmOfPage(codec, 0) == test::ReadFixture("corner1-0.pbm"));
}

TEST_CASE("exhausted memory never passes for a decoded page")
{
    for (const std::string name : {"inherited-huffman-small", "halftone-mmr", "open-ended", "refine-page"})
    {
        const Bytes stream = test::ReadFixture(name + ".jb2");
        const std::vector<Bytes> expected{test::ReadFixture(name + ".pbm")};
        test::ForEachFailingAllocation([&] {
            const auto [result, pages] = Decode(stream);
            CHECK((Failed(result) ? test::FailingAllocation::HasFailed() : pages == expected));
        });
    }
}
