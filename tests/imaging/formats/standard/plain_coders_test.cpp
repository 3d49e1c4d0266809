/*
 * Saves pages in several plain formats and reads them back, over good and failing streams, through
 * cancels, and with damaged bytes or failing allocations. The broad tests run over kVariants:
 * PageFor builds a noise page whose properties ask for a format and type, SavePage turns it into
 * bytes, and the decoded pixels are compared with a reference load. The GIF and JBIG2 tests write
 * or patch single bytes of a file instead. The DCX test calls the coder on one stream, so each
 * step starts from what the last one left.
 */
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/gif/gif_lzw_encoder.h"
#include "imaging/formats/standard/results.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/streams.h"

namespace
{

struct Variant
{
    const FormatDescriptor& format;
    ImageType type;
    uint32_t compression = 1;
};

const Variant kDcx{kDcxDescriptor, ImageType::Indexed8};
const Variant kGif{kGifDescriptor, ImageType::Indexed8};
const Variant kVariants[] = {
    kGif,
    kDcx,
    {kPcxDescriptor, ImageType::Indexed4},
    {kTgaDescriptor, ImageType::HighColourAlpha, kCompressionRunLength},
    {kTgaDescriptor, ImageType::Indexed8},
    {kPbmDescriptor, ImageType::BlackWhite, 0},
    {kPpmDescriptor, ImageType::Rgb8},
    {kWbmpDescriptor, ImageType::BlackWhite},
    {kJbig2Descriptor, ImageType::BlackWhite, 9},
};

// The pixels are Indexed whatever the variant; the wanted type and compression are only
// properties. The same size has to give the same noise again, since DcxWidths rebuilds pages to
// compare with.
OwnedPage PageFor(const Variant& variant, uint32_t width, uint32_t height)
{
    OwnedPage page = test::NoisePage(width, height, PixelFormat::Indexed);
    PropList_SetAll(
        page->info.properties,
        {{kPropFormat, variant.format.id}, {kPropImageType, variant.type}, {kPropCompression, variant.compression}});
    return page;
}

// A width of 11 makes rows of 1 and of 4 bits end inside a byte: 11 bits leave 5 bits of the
// second byte over.
std::vector<test::Bytes> SmallFiles()
{
    std::vector files{test::ReadFixture("gray.jbg"), test::ReadFixture("rose.ico")};
    for (const Variant& variant : kVariants)
        files.push_back(test::SavePage(*PageFor(variant, 11, 7), variant.format.id));
    return files;
}

// A damaged header may ask for any size, which is the caller's to refuse.
void ReadUnlessHuge(ByteSpan file)
{
    CImageFile reader;
    // The page is looked at only once opening has succeeded. The product is taken in 64 bits, as
    // 65,536 by 65,536 would wrap to 0 in 32 and pass as small.
    if (Succeeded(ImgFile_OpenStream(reader, test::MakeStream(file), OpenFlags::LeaveUndecoded)) &&
        uint64_t{reader.pages[0]->info.Width()} * reader.pages[0]->info.Height() < 100000)
        ImgFile_GetPage(reader, 0);
}

ResultCode InsertIntoDcx(CStream& stream, int32_t index, uint32_t width, ProgressRecord progress = {})
{
    const OwnedPage page = PageFor(kDcx, width, 3);
    PreparedPages pages;
    REQUIRE_OK(pages.Prepare(kDcxCoder, std::array<const CImagePage*, 1>{page.get()}));
    return kDcxCoder.insertPages(nullptr, index, stream, pages.Infos(), pages.Rows(), progress);
}

// Each page must still hold the pixels that go with its width.
test::Bytes DcxWidths(CStream& stream)
{
    CImageFile reader;
    REQUIRE_OK(ImgFile_OpenStream(reader, test::MakeStream(test::ContentsOf(stream))));
    test::Bytes widths;
    for (const CImagePage* page : reader.pages)
    {
        // The width is the page's identity, from which its noise is made again, so an offset
        // leading to another page's data is noticed. It must fit in a byte.
        widths.push_back(static_cast<uint8_t>(page->info.Width()));
        CHECK(test::BgraOf(page->info) == test::BgraOf(PageFor(kDcx, widths.back(), 3)->info));
    }
    return widths;
}

} // namespace

TEST_CASE("Every writer answers a failing stream and a cancel")
{
    for (const Variant& variant : kVariants)
    {
        CAPTURE(&variant - kVariants);
        const OwnedPage page = PageFor(variant, 11, 7);
        // The largest budget is one byte short of the file, so no save can succeed. A file of 300
        // bytes is tried with 299, 202, 105 and 8.
        for (int64_t budget = std::ssize(test::SavePage(*page, variant.format.id)) - 1; budget >= 0; budget -= 97)
        {
            test::FailingStream stream(budget);
            CHECK(FacilityOf(test::SavePage(*page, variant.format.id, stream)) == Facility::Io);
        }
        if (&variant.format != &kJbig2Descriptor)
        {
            CHECK(test::SavePage(*PageFor(variant, 256, 256), variant.format.id, *test::MakeStream(),
                                 test::CancellingProgress()) == kFormatAborted);
        }
    }
}

TEST_CASE("A cancelled page can be read again, and is the same in a file as in memory")
{
    for (const Variant& variant : kVariants)
    {
        CAPTURE(&variant - kVariants);
        const test::Bytes file = test::SavePage(*PageFor(variant, 256, 256), variant.format.id);
        const test::Bytes pixels = test::PixelsOf(test::LoadPage(file)->info);
        // The reference pixels above were read before this object existed. It lasts to the end of
        // the loop body, so the reader below works under it too.
        const test::FileBackedPages inFiles;
        CHECK(test::PixelsOf(test::LoadPage(file)->info) == pixels);

        CImageFile reader;
        REQUIRE_OK(ImgFile_OpenStream(reader, test::MakeStream(file), OpenFlags::LeaveUndecoded));
        if (!reader.coder->readPage)
            continue;
        ProgressRecord progress = test::CancellingProgress();
        CHECK(!ImgFile_GetPage(reader, 0, &progress));
        CHECK(reader.lastResult == kFormatAborted);
        REQUIRE(ImgFile_GetPage(reader, 0));
        CHECK(test::PixelsOf(reader.pages[0]->info) == pixels);
    }
}

TEST_CASE("Cut and damaged files, and exhausted memory, do no harm")
{
    for (const test::Bytes& file : SmallFiles())
    {
        const test::LeakCheck leaks;
        // The steps grow with the position: bytes 0 to 32 are all tried, then every second one up
        // to 64, and around 320 the step is 11.
        for (size_t at = 0; at < file.size(); at += 1 + at / 32)
        {
            ReadUnlessHuge(ByteSpan(file).first(at + 1));
            test::Bytes damaged = file;
            damaged[at] ^= at % 2 ? 0x04 : 0xFF;
            ReadUnlessHuge(damaged);
        }

        const test::Bytes pixels = test::PixelsOf(test::LoadPage(file)->info);
        test::ForEachFailingAllocation([&] {
            OwnedPage page;
            // A failed allocation may make the load fail, but a load that answers success has to
            // bring the whole picture.
            if (SeverityOf(test::LoadPage(file, page)) == Severity::Success)
                CHECK(test::PixelsOf(page->info) == pixels);
        });
    }
}

TEST_CASE("Each policy for a full GIF table gives back the pixels")
{
    // What stands before the LZW data: 13 bytes of header and screen descriptor, 8 of graphic
    // control, 10 of image descriptor, 256 colours of 3 bytes, and the minimum code size, 800 in
    // all.
    constexpr size_t kDataPosition = 13 + 8 + 10 + 768 + 1;
    const OwnedPage page = PageFor(kGif, 200, 150);
    const test::Bytes header = test::SavePage(*page, kGif.format.id);
    const test::Bytes pixels = test::RandomBytes(200 * 150, 2);
    using enum GifFullTablePolicy;
    for (const GifFullTablePolicy policy : {Buffered, DeferredClear, ImmediateClear})
    {
        for (const uint32_t reserved : {0, 2100, 9999})
        {
            const auto stream = test::MakeStream();
            BufferedOutput output(*stream);
            output.Bytes(ByteSpan(header).first(kDataPosition));
            // The 8 has to agree with the minimum code size, the last of the copied bytes, and the
            // 30,000 pixels with the copied size of 200 by 150.
            GifLzwEncoder encoder(output, 8, reserved, policy);
            encoder.Encode(pixels);
            encoder.Finish();
            REQUIRE_OK(output.Flush());
            CHECK(test::PixelsOf(test::LoadPage(test::ContentsOf(*stream))->info) == pixels);
        }
    }
}

TEST_CASE("A GIF file with blanks for zeros keeps its pixels, delay and comments")
{
    using namespace std::string_view_literals;
    // A blank is 0x20, so taken at face value it would make the width 0x2001, or 8193, instead of
    // 1.
    constexpr auto kFile = "GIF89a\1 \1 \x80  abcdef!\xFE\1a\1x !\xFE\1b !\xF9\4\1\x0A   ,    \1 \1  \2\2\x4C\1 ;"sv;
    const OwnedPage page = test::LoadPage(AsBytes(kFile));
    CHECK(test::BgraOf(page->info) == test::Bytes{'f', 'e', 'd', kOpaque});
    CHECK(page->info.frameDelay == 100);
    CHECK(page->info.transparent == 0);
    CHECK(PropList_GetText(page->info.properties, kPropComment)->View() == L"ab");
}

TEST_CASE("With a minimum code size of 1, GIF codes widen after the first code, since every code is counted")
{
    // The clear code 2 and the pixel 1 in two bits; then the pixel 0, the string 1 0 and the end code in three.
    using namespace std::string_view_literals;
    constexpr auto kFile = "GIF89a\4\0\1\0\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\4\0\1\0\0\1\2\x06\x0E\0;"sv;
    // Read from the lowest bit, 0x06 and 0x0E give the codes 2, 1, 0, 4, 3. Code 4 is the first
    // free one after the end code 3, and stands for 1 0.
    CHECK(test::PixelsOf(test::LoadPage(AsBytes(kFile))->info) == test::Bytes{1, 0, 1, 0});
}

TEST_CASE("A JBIG2 page gives its resolution in dots per inch")
{
    // In a sequential file the page information comes first: 13 bytes of file header, 11 of segment header, then
    // width, height and the two resolutions in pixels per metre.
    constexpr size_t kResolutionPosition = 13 + 11 + 8;
    const OwnedPage page = PageFor({kJbig2Descriptor, ImageType::BlackWhite, 9}, 16, 4);
    PropList_Set(page->info.properties, kPropFileOrganisation, 0);
    const test::Bytes written = test::SavePage(*page, kJbig2Descriptor.id);
    test::Bytes file = written;
    // 11811 x 0.0254 is 299.9994 and 3937 x 0.0254 is 99.9998, so the reader has to round: cutting
    // off would give 299 and 99.
    StoreBe<uint32_t>(&file[kResolutionPosition], 11811);
    StoreBe<uint32_t>(&file[kResolutionPosition + 4], 3937);
    const OwnedPage read = test::LoadPage(file);
    CHECK(PropList_GetInt(read->info.properties, kPropDpiX) == 300);
    CHECK(PropList_GetInt(read->info.properties, kPropDpiY) == 100);
    CHECK(test::PixelsOf(read->info) == test::PixelsOf(test::LoadPage(written)->info));
}

TEST_CASE("DCX pages are inserted, moved and deleted in place")
{
    ProgressRecord silent;
    const auto stream = test::MakeStream(test::SavePage(*PageFor(kDcx, 1, 3), kDcx.format.id));
    // An index of -1 appends, and another inserts before that page: the widths go from 1 to 1 2,
    // then 3 1 2, then 3 1 4 2.
    REQUIRE_OK(InsertIntoDcx(*stream, -1, 2));
    REQUIRE_OK(InsertIntoDcx(*stream, 0, 3));
    REQUIRE_OK(InsertIntoDcx(*stream, 2, 4));
    CHECK(DcxWidths(*stream) == test::Bytes{3, 1, 4, 2});

    const test::Bytes before = test::ContentsOf(*stream);
    CHECK(InsertIntoDcx(*stream, 0, 5, test::CancellingProgress()) == kFormatAborted);
    CHECK(InsertIntoDcx(*stream, 5, 5) == kFormatInvalidPageNumber);
    CHECK(kDcxCoder.deletePages(nullptr, -1, 5, *stream, silent) == kFormatInvalidPageNumber);
    // Nine pages from the first would leave none, which is refused. The last deletion below also
    // counts past the end, but keeps one page.
    CHECK(kDcxCoder.deletePages(nullptr, 0, 9, *stream, silent) == kFormatInvalidArgument);
    CHECK(test::ContentsOf(*stream) == before);
    // The first page's offset is made to point into the offset table, then to repeat the second
    // page's, then to lie past the end.
    for (const uint32_t offset : {8u, LoadLe<uint32_t>(&before[8]), 99999u})
    {
        test::Bytes unsound = before;
        StoreLe<uint32_t>(&unsound[4], offset);
        CHECK(kDcxCoder.deletePages(nullptr, 0, 1, *test::MakeStream(unsound), silent) == kFormatCorruptFile);
    }

    // Two pages from index 0 go before index 3, so 3 1 4 2 becomes 4 3 1 2. Next, -1 takes the
    // last page to the front, 2 4 3 1, and deleting index 2 leaves 2 4 1.
    CHECK(kDcxCoder.movePages(nullptr, 0, 2, 3, *stream, silent) == ResultCode{4});
    CHECK(DcxWidths(*stream) == test::Bytes{4, 3, 1, 2});
    REQUIRE_OK(kDcxCoder.movePages(nullptr, -1, 1, 0, *stream, silent));
    CHECK(kDcxCoder.deletePages(nullptr, 2, 1, *stream, silent) == ResultCode{4});
    CHECK(DcxWidths(*stream) == test::Bytes{2, 4, 1});
    REQUIRE_OK(kDcxCoder.deletePages(nullptr, 1, UINT32_MAX, *stream, silent));
    // Equal to a fresh save byte for byte, so nothing of the deleted pages may stay behind.
    CHECK(test::ContentsOf(*stream) == test::SavePage(*PageFor(kDcx, 2, 3), kDcx.format.id));
}
