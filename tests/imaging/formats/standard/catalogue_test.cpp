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
    CHECK(info.enumerate(info.formatCount, nullptr, nullptr, nullptr) == kFormatInvalidIndex);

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
        test::Bytes block(16384, 0xFF);
        for (const auto& [side, count] : {std::pair{ParamSide::Writer, writer}, {ParamSide::Reader, reader}})
        {
            CHECK((format.describeParams(block.data(), block.size(), side) != 0) == (count != 0));
            CHECK(ParamBlockEntries(block.data()).size() == count);
        }
    }
}
