#include "imaging/formats/standard/results.h"
#include "imaging/formats/tiff/probe.h"
#include "imaging/formats/tiff/results.h"
#include "imaging/formats/tiff/tiff_formats.h"
#include "imaging/formats/tiff/tiff_keys.h"
#include "imaging/formats/tiff/tiff_params.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/streams.h"

namespace
{

test::Bytes Written(PixelFormat format, ImageType type, TiffCompression compression, uint32_t side = 19)
{
    const OwnedPage page = test::NoisePage(side, side, format);
    PropList_SetAll(page->info.properties, {{kPropImageType, type}, {kPropCompression, compression}});
    PropList_SetText(page->info.properties, kPropMake, L"Maker");
    const auto stream = test::MakeStream();
    REQUIRE(test::SavePage(*page, kFormatIdTiff, *stream) == kOk);
    return test::ContentsOf(*stream);
}

std::vector<test::Bytes> SmallFiles()
{
    return {
        Written(PixelFormat::Mono, ImageType::BlackWhite, TiffCompression::Group4),
        Written(PixelFormat::Gray, ImageType::Gray8, TiffCompression::Deflate),
        Written(PixelFormat::Gray, ImageType::Gray8, TiffCompression::Lzw),
        Written(PixelFormat::Bgr24, ImageType::Rgb8, TiffCompression::Jpeg),
    };
}

} // namespace

TEST_CASE("The enumerator refuses an unknown index, and a descriptor that is too small")
{
    FormatDescriptor descriptor;
    CHECK(TiffFormats_GetFormat(2, &descriptor, nullptr, nullptr) == kTiffInvalidFormatIndex);
    --descriptor.size;
    CHECK(TiffFormats_GetFormat(1, &descriptor, nullptr, nullptr) == kFormatInvalidStructure);
}

TEST_CASE("The probes rank a file by how far its first directory can be followed")
{
    using enum ProbeVerdict;
    const struct
    {
        test::Bytes file;
        ProbeVerdict tiff;
        ProbeVerdict dng;
    } cases[] = {
        {{'I', 'I', 42, 0, 0, 0, 0, 0}, Match, Possible},
        {{'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 99, 0, 0, 0}, WeakMatch, Possible},
        {{'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0}, Possible, Possible},
        {{'I', 'I', 43, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Possible, Possible},
        {{'I', 'I', 42, 0, 9, 0, 0, 0}, NoMatch, NoMatch},
        {{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0xC6, 0x12, 0, 1, 0, 0, 0, 4, 1, 4, 0, 0, 0, 0, 0, 0}, Match, Match},
    };
    for (const auto& [file, tiff, dng] : cases)
    {
        CHECK(Tiff_Probe(*test::MakeStream(file)) == tiff);
        CHECK(Dng_Probe(*test::MakeStream(file)) == dng);
    }
}

TEST_CASE("The four parameter tables can be flattened")
{
    test::Bytes block(16384);
    const auto countOf = [&](DescribeParamsFunction describe, ParamSide side) {
        REQUIRE(describe(block.data(), block.size(), side) <= block.size());
        return ParamBlockEntries(block.data()).size();
    };
    CHECK(countOf(Tiff_DescribeParams, ParamSide::Writer) == 13);
    CHECK(countOf(Tiff_DescribeParams, ParamSide::Reader) == 17);
    CHECK(countOf(Dng_DescribeParams, ParamSide::Writer) == 13);
    CHECK(countOf(Dng_DescribeParams, ParamSide::Reader) == 20);
}

TEST_CASE("Tags become properties")
{
    const OwnedPage page = test::LoadPage(test::ReadFixture("two_big.tif"));
    const PropList& properties = page->info.properties;
    CHECK(PropList_GetInt(properties, kPropDpiX) == 300u);
    CHECK(PropList_GetImageType(properties) == ImageType::Gray8);
    CHECK(PropList_GetText(properties, kPropDescription)->View() == L"abc");
    CHECK(PropList_GetText(properties, kPropSoftware)->View() == L"A scanner");
}

TEST_CASE("The writer refuses what it cannot store before it writes")
{
    const OwnedPage page = test::NoisePage(3, 3, PixelFormat::Bgra32);
    const auto stream = test::MakeStream();
    PropList_SetAll(page->info.properties,
                    {{kPropImageType, ImageType::Rgba8}, {kPropCompression, TiffCompression::Jpeg}});
    CHECK(test::SavePage(*page, kFormatIdTiff, *stream) == kTiffUnsupportedCompression);
    PropList_Set(page->info.properties, kPropImageType, ImageType::HighColour15);
    CHECK(test::SavePage(*page, kFormatIdTiff, *stream) == kTiffUnsupportedColourSpace);
    CHECK(stream->GetSize() == 0);
}

TEST_CASE("A page in a file gets the same pixels as one in memory")
{
    for (const test::Bytes& file :
         {test::ReadFixture("tiles.tif"), Written(PixelFormat::Bgr24, ImageType::Rgb8, TiffCompression::Jpeg, 200)})
    {
        const test::Bytes expected = test::PixelsOf(test::LoadPage(file)->info);
        const test::FileBackedPages inFile;
        CHECK(test::PixelsOf(test::LoadPage(file)->info) == expected);
    }
}

TEST_CASE("Damage and exhausted memory neither crash nor pass for success")
{
    for (const test::Bytes& file : SmallFiles())
    {
        const test::Bytes expected = test::PixelsOf(test::LoadPage(file)->info);
        test::ForEachFailingAllocation([&] {
            OwnedPage page;
            if (test::LoadPage(file, page) == kOk && test::FailingAllocation::HasFailed())
                CHECK(test::PixelsOf(page->info) == expected);
        });
        for (size_t i = 0; i < file.size(); i += 3)
        {
            test::Bytes damaged = file;
            damaged[i] ^= 0x11;
            OwnedPage page;
            CImageFile reader;
            const auto opened = ImgFile_OpenStream(reader, test::MakeStream(damaged), OpenFlags::LeaveUndecoded);
            if (Succeeded(opened) && std::max(reader.pages[0]->info.Width(), reader.pages[0]->info.Height()) < 10000)
                ImgFile_GetPage(reader, 0);
            CHECK(test::LoadPage(ByteSpan(file).first(i), page) != kOk);
        }
    }
}
