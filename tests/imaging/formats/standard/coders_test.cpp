/*
 * Runs a set of formats and image types through the standard coders, both through the library's
 * load and save and by calling a coder's table directly. A Variant picks format, type and one
 * property, and SlopePage makes the picture that goes with it. Write and Prepared split a save
 * into its two steps, so that a test can put a failing row source, a changed type or exhausted
 * memory between them. The rest covers cancelled reads and failing streams.
 */
#include "foundation/scope_exit.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/results.h"
#include "tests/support/allocations.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/streams.h"

namespace
{

// The key and value are one more property set on the page, such as interlacing, the type of alpha
// or the quality.
struct Variant
{
    const FormatDescriptor& format;
    ImageType type;
    PropKey key;
    uint32_t value;
};

const Variant kVariants[] = {
    {kPngDescriptor, ImageType::Rgba8, kPropInterlaced, 1},
    {kPngDescriptor, ImageType::Indexed4, kPropGray, 1},
    {kJngDescriptor, ImageType::Rgba12, kPropAlphaType, 3},
    {kJngDescriptor, ImageType::GrayAlpha8, kPropAlphaType, 5},
    {kJpegDescriptor, ImageType::Rgb12, kPropJpegQuality, 90},
    {kJpegDescriptor, ImageType::Gray12, kPropJpegQuality, 90},
    {kJp2kDescriptor, ImageType::Rgb8, kPropCompressionLevel, 100},
};

// Gentle slopes, different in each channel, which lossy formats keep well.
OwnedPage SlopePage(const Variant& variant, uint32_t side)
{
    test::Bytes pixels;
    for (uint32_t i = 0; i < side * side; ++i)
    {
        // The product is formed before the division, so the slope runs from 0 to 99 over any side:
        // column 128 of 256 gives 50. The sum of both slopes is at most 198 and 255 - x at least
        // 156, so no channel wraps.
        const auto x = static_cast<uint8_t>(i % side * 100 / side);
        const auto y = static_cast<uint8_t>(i / side * 100 / side);
        pixels.insert(pixels.end(), {x, y, static_cast<uint8_t>(255 - x), static_cast<uint8_t>(x + y)});
    }
    OwnedPage page = test::MakePage(side, side, PixelFormat::Bgra32, pixels);
    // Only the vertical resolution is set, yet the read-back test expects 300 for the horizontal
    // one: a writer has to fill in the missing one from the other.
    PropList_SetAll(page->info.properties,
                    {{kPropImageType, variant.type}, {variant.key, variant.value}, {kPropDpiY, 300}});
    PropList_SetText(page->info.properties, kPropTitle, L"Slopes");
    return page;
}

const FormatCoderTable& CoderOf(const Variant& variant)
{
    return ImgLib_FindFormat(ImgLib(), variant.format.id)->coder;
}

ResultCode Write(const Variant& variant, const PreparedPages& pages, RowSource rows, CStream& stream)
{
    const FormatCoderTable& coder = CoderOf(variant);
    CoderHandle handle = nullptr;
    RETURN_IF_FAILED(coder.create(CoderMode::Write, handle));
    // Releases the handle on each way out, also when writePage fails, and checks that the release
    // itself succeeds.
    const ScopeExit release([&] { CHECK_OK(coder.release(handle)); });
    ProgressRecord progress;
    return coder.writePage(handle, stream, pages.Infos(), {&rows, 1}, progress);
}

PreparedPages Prepared(const Variant& variant)
{
    const OwnedPage page = SlopePage(variant, 9);
    const CImagePage* const pages[] = {page.get()};
    PreparedPages prepared;
    REQUIRE_OK(prepared.Prepare(CoderOf(variant), pages));
    return prepared;
}

} // namespace

TEST_CASE("What is written is read back with its type and resolution, into a page in a file too")
{
    // While this object lives, new pages keep their pixels in files, so it must outlast the loop.
    const test::FileBackedPages inFiles;
    for (const Variant& variant : kVariants)
    {
        CAPTURE(&variant - kVariants);
        const OwnedPage source = SlopePage(variant, 256);
        const OwnedPage page = test::LoadPage(test::SavePage(*source, variant.format.id));
        const PropList& properties = page->info.properties;
        CHECK(PropList_GetInt(properties, kPropFormat) == variant.format.id);
        CHECK(PropList_GetImageType(properties) == variant.type);
        // JPEG 2000 is exempt from the check of the resolution.
        CHECK((&variant.format == &kJp2kDescriptor || PropList_GetInt(properties, kPropDpiX) == 300u));
        CHECK((variant.key != kPropAlphaType || PropList_GetInt(properties, kPropAlphaType) == variant.value));
        // Other page formats hold converted pixels, which cannot be compared with the source
        // directly. The margin of 8 allows for lossy compression, and the alpha channel is
        // compared too.
        if (page->info.format == PixelFormat::Bgra32)
        {
            CHECK(std::ranges::equal(test::BgraOf(page->info), test::BgraOf(source->info),
                                     [](int a, int b) { return std::abs(a - b) < 8; }));
        }
    }
}

TEST_CASE("Every reader can be cancelled")
{
    for (const Variant& variant : kVariants)
    {
        const test::Bytes file = test::SavePage(*SlopePage(variant, 256), variant.format.id);
        CImageFile reader;
        // Left undecoded, so that decoding starts in ImgFile_GetPage, where the cancelling
        // progress is passed.
        REQUIRE_OK(ImgFile_OpenStream(reader, test::MakeStream(file), OpenFlags::LeaveUndecoded));
        ProgressRecord progress = test::CancellingProgress();
        CHECK(!ImgFile_GetPage(reader, 0, &progress));
        CHECK(reader.lastResult == kFormatAborted);
        // A cancelled read must leave the reader fit for another try, so the same page is asked
        // for again without the progress.
        CHECK(ImgFile_GetPage(reader, 0));
    }
}

TEST_CASE("A JBIG read can be cancelled in either of its decoders")
{
    // White, 1,000 x 1,000 in one stripe, large enough to be reported; with DPLAST set, which one layer ignores, it
    // goes to the decoder of whole pictures.
    constexpr uint8_t kLines = 0x1C;
    constexpr uint8_t kWholePicture = 0x1D;
    for (const uint8_t options : {kLines, kWholePicture})
    {
        CAPTURE(options);
        // The three groups 0, 0, 3, 0xE8 are 1,000 for width, height and lines in a stripe. The
        // options byte differs only in its lowest bit, which picks the decoder, and the last two
        // bytes end a stripe with no coded data.
        const test::Bytes file{0, 0, 1, 0, 0, 0, 3, 0xE8, 0, 0, 3, 0xE8, 0, 0, 3, 0xE8, 8, 0, 3, options, 0xFF, 0x02};
        CImageFile reader;
        REQUIRE_OK(ImgFile_OpenStream(reader, test::MakeStream(file), OpenFlags::LeaveUndecoded));
        ProgressRecord progress = test::CancellingProgress();
        CHECK(!ImgFile_GetPage(reader, 0, &progress));
        CHECK(reader.lastResult == kFormatAborted);
        CHECK(ImgFile_GetPage(reader, 0));
    }
}

TEST_CASE("Every writer reports a stream that fails, wherever that is")
{
    for (const Variant& variant : kVariants)
    {
        const OwnedPage page = SlopePage(variant, 9);
        const auto size = static_cast<int64_t>(test::SavePage(*page, variant.format.id).size());
        // Starts one byte short of the whole file, so that a failure in the very last write is
        // covered too. The budget is signed, because the loop ends by going below 0.
        for (int64_t budget = size - 1; budget >= 0; budget -= 11)
        {
            test::FailingStream stream(budget);
            // The stream's own error must come through, not be replaced by one of the format's
            // codes.
            CHECK(FacilityOf(test::SavePage(*page, variant.format.id, stream)) == Facility::Io);
        }
    }
}

TEST_CASE("Writers report a failing row source, and refuse a page that was prepared for another type")
{
    constexpr RowSource kFailing{[](uint8_t*, void*) { return kIoReadFault; }};
    for (const Variant& variant : kVariants)
    {
        const PreparedPages pages = Prepared(variant);
        PageInfo& info = *pages.Infos().front();
        if (!HasAlpha(info.format))
            CHECK(Write(variant, pages, kFailing, *test::MakeStream()) == kIoReadFault);
        // The type is changed after the page was prepared, so it no longer fits the pixel format
        // chosen then: a gray page now claims to be colour, and others claim to be gray. The
        // writer must notice this itself.
        PropList_Set(info.properties, kPropImageType,
                     info.format == PixelFormat::Gray ? ImageType::Rgb8 : ImageType::Gray8);
        CHECK(Write(variant, pages, pages.Rows().front(), *test::MakeStream()) == kFormatInvalidArgument);
    }
}

TEST_CASE("Exhausted memory never passes for a good file or a good page")
{
    constexpr RowSource kBlank{[](uint8_t*, void*) { return kOk; }};
    for (const Variant& variant : kVariants)
    {
        CAPTURE(&variant - kVariants);
        const PreparedPages pages = Prepared(variant);
        const auto good = test::MakeStream();
        REQUIRE_OK(Write(variant, pages, kBlank, *good));
        test::ForEachFailingAllocation([&] {
            // The stream is made inside the callback, so that its own allocations can fail as
            // well; a failure there is allowed.
            CMemStream stream;
            // A write may fail, but one that reports success must have produced a file as long as
            // the one made with enough memory.
            if (Succeeded(stream.Create()) && Succeeded(Write(variant, pages, kBlank, stream)))
                CHECK(stream.GetSize() == good->GetSize());
        });

        const test::Bytes file = test::SavePage(*SlopePage(variant, 9), variant.format.id);
        const test::Bytes pixels = test::PixelsOf(test::LoadPage(file)->info);
        test::ForEachFailingAllocation([&] {
            OwnedPage page;
            // Asks for plain success, not merely for no failure: a load that returns a warning has
            // admitted that the picture may be incomplete, and its pixels are not compared.
            if (SeverityOf(test::LoadPage(file, page)) == Severity::Success)
                CHECK(test::PixelsOf(page->info) == pixels);
        });
    }
}
