/*
 * Checks the formats of the standard plug-in from outside, through its enumeration, its
 * descriptors and the coder tables that the registry holds. The first test walks the enumeration
 * and compares it with the registry, the second counts the parameters of each format's reader and
 * writer, and the third calls prepareWrite with more pages than a format can take.
 */
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/results.h"
#include "imaging/formats/standard/std_formats.h"
#include "tests/support/imaging/pages.h"

TEST_CASE("The registry accepts every format of the plug-in, whose slots refuse a null handle")
{
    FormatPluginInfo info;
    REQUIRE(StdFormats_GetInfo(&info) == kOk);
    for (uint32_t index = 0; index < info.formatCount; ++index)
    {
        FormatDescriptor descriptor;
        REQUIRE(info.enumerate(index, &descriptor, nullptr, nullptr) == kOk);
        const RegisteredFormat* format = ImgLib_FindFormat(ImgLib(), descriptor.id);
        REQUIRE(format);
        CHECK(HasFlag(format->descriptor.flags, FormatFlags::Writable) ==
              (descriptor.writeImageType != ImageType::None));
        CHECK(format->coder.release(nullptr) == kFormatInvalidArgument);
    }
    // The index equal to the count is the first invalid one. It must be refused before the
    // descriptor is touched, which is null here.
    CHECK(info.enumerate(info.formatCount, nullptr, nullptr, nullptr) == kFormatInvalidIndex);

    // A structure one byte too small is refused and left unfilled, since writing all fields would
    // run past what the caller owns.
    FormatDescriptor small{.size = sizeof(FormatDescriptor) - 1};
    CHECK(info.enumerate(0, &small, nullptr, nullptr) == kFormatInvalidStructure);
    CHECK(small.id == 0);
    --info.size;
    CHECK(StdFormats_GetInfo(&info) == kFormatInvalidArgument);
}

TEST_CASE("Each format describes the sides that it has")
{
    const struct
    {
        const FormatDescriptor& format;
        size_t writer;
        size_t reader;
    } cases[] = {
        {kPngDescriptor, 18, 21}, {kGifDescriptor, 4, 5},  {kIcoDescriptor, 3, 3},  {kPbmDescriptor, 3, 2},
        {kPgmDescriptor, 2, 3},   {kPpmDescriptor, 2, 3},  {kJbigDescriptor, 0, 6}, {kJbig2Descriptor, 6, 5},
        {kJp2kDescriptor, 3, 2},  {kJpegDescriptor, 4, 6}, {kWbmpDescriptor, 1, 0}, {kJngDescriptor, 16, 20},
        {kPcxDescriptor, 3, 7},   {kDcxDescriptor, 3, 7},  {kTgaDescriptor, 6, 11},
    };
    for (const auto& [format, writer, reader] : cases)
    {
        // Filled with 0xFF rather than zeros, so that a side without parameters must write its
        // empty list and cannot pass by leaving the block alone.
        test::Bytes block(16384, 0xFF);
        for (const auto& [side, count] : {std::pair{ParamSide::Writer, writer}, {ParamSide::Reader, reader}})
        {
            CHECK((format.describeParams(block.data(), block.size(), side) != 0) == (count != 0));
            CHECK(ParamBlockEntries(block.data()).size() == count);
        }
    }
}

TEST_CASE("A writer of one page prepares the first of several and marks the second as not written")
{
    constexpr ResultCode kUntouched{0x12345678};
    for (const RegisteredFormat* format : ImgLib().formats)
    {
        const FormatFlags flags = format->descriptor.flags;
        if (!HasFlag(flags, FormatFlags::Writable) || HasFlag(flags, FormatFlags::MultiPage))
            continue;
        // Swapped so that the characters of the id come out in reading order in the message.
        const uint32_t id = ByteSwap(format->descriptor.id);
        INFO(std::string(AsText(BytesOf(id))));
        PageInfo pages[3];
        for (PageInfo& page : pages)
            REQUIRE(PropList_SetAll(page.properties, {{kPropImageType, format->descriptor.writeImageType},
                                                      {kPropCompression, kCompressionNone}}));
        PageInfo* const infos[] = {&pages[0], &pages[1], &pages[2]};
        PageOpList options[3];
        // A value that no coder returns, so that a result that was never written can be told from
        // one that was.
        ResultCode results[] = {kUntouched, kUntouched, kUntouched};

        CHECK(Failed(format->coder.prepareWrite({}, {}, {})));
        const ResultCode prepared =
            format->coder.prepareWrite(std::span(infos), std::span(options), std::span(results));
        CHECK(Succeeded(prepared));
        CHECK(Succeeded(results[0]));
        CHECK(results[1] == kPageNotWritten);
        // Only the second page is marked; the coder leaves the third entry as the caller set it,
        // so callers must not read results beyond the first page refused.
        CHECK(results[2] == kUntouched);
        CHECK(pages[0].format != PixelFormat::None);
        CHECK(pages[1].format == PixelFormat::None);
        CHECK(options[1].IsEmpty());
    }
}
