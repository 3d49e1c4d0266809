#include "codecs/codec_results.h"
#include "codecs/fax/fax_codec.h"
#include "codecs/jbig2/coding/generic_coding.h"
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

// Sparse ink in runs of three alike rows, which typical prediction codes as repeats.
CJbig2Bitmap TallPicture(Size size)
{
    constexpr uint32_t kRowsAlike = 3;
    constexpr uint32_t kInkIn256 = 8;
    CJbig2Bitmap bitmap;
    REQUIRE_OK(bitmap.Create(size));
    uint32_t state = 1;
    for (uint32_t y = 0; y < size.height; ++y)
    {
        if (y % kRowsAlike != 0)
        {
            std::copy_n(bitmap.Row(y - 1), bitmap.RowBytes(), bitmap.Row(y));
            continue;
        }
        for (uint32_t x = 0; x < size.width; ++x)
        {
            state = state * 1103515245 + 12345;
            if ((state >> 24) < kInkIn256)
                bitmap.SetPixel(x, y);
        }
    }
    return bitmap;
}

// The rows [top, top + height) of `picture` as an immediate generic region at that place.
Bytes GenericStripe(const CJbig2Bitmap& picture, uint32_t top, uint32_t height, CJbig2GenericParams params)
{
    CJbig2Bitmap stripe;
    REQUIRE_OK(stripe.Create({picture.Width(), height}));
    stripe.CutFrom(picture, {0, top});
    ByteBuffer coded;
    REQUIRE_OK(EncodeGeneric(params, coded, stripe));

    const auto flags = static_cast<uint8_t>(params.templateNumber << 1 | uint32_t{params.typicalPrediction} << 3);
    Bytes data = Words({picture.Width(), height, 0, top}) + Bytes{0, flags};
    for (const AtPixel& pixel : params.AtPixels())
        data.insert(data.end(), {static_cast<uint8_t>(pixel.x), static_cast<uint8_t>(pixel.y)});
    return Segment(100 + top, SegmentType::ImmediateGeneric, data + Bytes(coded.begin(), coded.end()));
}

// The same with MMR coding.
Bytes MmrStripe(const CJbig2Bitmap& picture, uint32_t top, uint32_t height)
{
    constexpr uint8_t kMmr = 1;
    CFaxCodec fax;
    fax.options = FaxOptions::TwoDimensional | FaxOptions::NoEols | FaxOptions::BlackIs1 | FaxOptions::RowPerCall;
    fax.SetSize(picture.Width(), height);
    Bytes coded(size_t{picture.RowBytes()} * height * 2 + 64);
    fax.SetOutput(coded);
    fax.BeginEncode();
    for (uint32_t y = top; y < top + height; ++y)
    {
        fax.SetInput({picture.Row(y), picture.UsedRowBytes()});
        REQUIRE(fax.Encode() != FaxStatus::OutputFull);
    }
    while (fax.FinishEncode() != FaxStatus::Done)
        continue;
    coded.resize(fax.output.BytesUsed());
    const Bytes data = Words({picture.Width(), height, 0, top}) + Bytes{0, kMmr};
    return Segment(100 + top, SegmentType::ImmediateGeneric, data + coded);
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

TEST_CASE("a page drawn in stripes is handed on a band at a time, as it would be drawn whole")
{
    // Taller than the band that its rows are handed on in, so that every region crosses bands.
    constexpr Size kPage{512, 60000};
    const CJbig2Bitmap picture = TallPicture(kPage);
    const uint64_t pageBytes = uint64_t{Jbig2RowBytes(kPage.width)} * kPage.height;

    CJbig2GenericParams farUp(0);
    farUp.at = {{{1, -128}, {-3, -1}, {2, -2}, {-2, -2}}};
    CJbig2GenericParams typical(1);
    typical.typicalPrediction = true;
    CJbig2GenericParams nearUp(3);
    nearUp.at[0] = {-5, -40};
    nearUp.typicalPrediction = true;

    struct Layout
    {
        const char* name;
        Bytes stream;
        std::vector<std::pair<uint32_t, uint32_t>> stripes; // top and height
    };
    const Layout layouts[] = {
        {"one region",
         PageOf(kPage.width, kPage.height) + GenericStripe(picture, 0, kPage.height, farUp),
         {{0, kPage.height}}},
        {"stripes with a gap",
         PageOf(kPage.width, kPage.height) + GenericStripe(picture, 0, 20000, typical) +
             GenericStripe(picture, 25000, 35000, typical),
         {{0, 20000}, {25000, 35000}}},
        {"stripes of MMR",
         PageOf(kPage.width, kPage.height) + MmrStripe(picture, 0, 25000) + MmrStripe(picture, 25000, 35000),
         {{0, 25000}, {25000, 35000}}},
        {"stripes that give the height",
         PageOf(kPage.width, UINT32_MAX) + GenericStripe(picture, 0, 30000, nearUp) + Stripe(29999) +
             GenericStripe(picture, 30000, 30000, nearUp) + Stripe(kPage.height - 1),
         {{0, 30000}, {30000, 30000}}},
    };
    for (const Layout& layout : layouts)
    {
        CAPTURE(std::string(layout.name));
        CJbig2Bitmap expected;
        REQUIRE_OK(expected.Create(kPage));
        for (const auto& [top, height] : layout.stripes)
            expected.Compose(picture, {0, top}, {kPage.width, height}, {0, top}, Operator::Replace);
        const auto [result, pages] = Decode(layout.stream);
        CHECK(result == kOk);
        CHECK((pages == std::vector<Bytes>{test::ToPbm(expected)}));

        uint64_t held[2] = {};
        for (const test::Delivery delivery : {test::Delivery::Bitmap, test::Delivery::Rows})
        {
            const test::HeldBytes watch;
            std::ignore = test::DecodePagesBy(delivery, layout.stream, Jbig2Input::Segments);
            held[delivery == test::Delivery::Rows] = watch.Peak();
        }
        CHECK(held[1] + pageBytes / 2 < held[0]);

        CJbig2Codec codec;
        codec.OpenDecoder(Jbig2Input::Segments);
        REQUIRE_OK(codec.Write(layout.stream));
        REQUIRE_OK(codec.EndOfData());
        CHECK(codec.GetPageBytesHeld(0) < pageBytes / 2);
    }

    // Symbols are drawn on the page's bitmap, whose rows are whole bytes.
    CJbig2Codec codec;
    codec.OpenDecoder(Jbig2Input::Segments);
    REQUIRE_OK(codec.Write(test::ReadFixture("corner1-0.jb2")));
    REQUIRE_OK(codec.EndOfData());
    CHECK(codec.GetPageBytesHeld(0) == PackedBytes(77, 1) * 48);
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
    for (const std::string name :
         {"inherited-huffman-small", "halftone-mmr", "open-ended", "refine-page", "template1", "mmr"})
    {
        const Bytes stream = test::ReadFixture(name + ".jb2");
        const std::vector<Bytes> expected{test::ReadFixture(name + ".pbm")};
        for (const test::Delivery delivery : {test::Delivery::Bitmap, test::Delivery::Rows})
        {
            test::ForEachFailingAllocation([&] {
                const auto [result, pages] = test::DecodePagesBy(delivery, stream, Jbig2Input::Segments);
                CHECK((Failed(result) ? test::FailingAllocation::HasFailed() : pages == expected));
            });
        }
    }
}
