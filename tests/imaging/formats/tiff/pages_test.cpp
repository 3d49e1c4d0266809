/*
 * Tests the TIFF and DNG format support from probing to loading and saving. Written makes files by
 * saving noise pages through the writer, while OneDeflateStrip builds one byte by byte where the
 * exact data matters. Most comparisons load a file under ordinary conditions first and take those
 * pixels as the expected ones for a load under harder conditions, such as failing allocations.
 */
#include "imaging/formats/standard/results.h"
#include "imaging/formats/tiff/probe.h"
#include "imaging/formats/tiff/results.h"
#include "imaging/formats/tiff/tiff_formats.h"
#include "imaging/formats/tiff/tiff_keys.h"
#include "imaging/formats/tiff/tiff_params.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/imaging/tiff_file.h"
#include "tests/support/streams.h"

namespace
{

// Saves a noise page with the given type and compression and returns the file's bytes. The default
// side of 19 is no multiple of 8, so a row of 1-bit pixels ends inside a byte.
test::Bytes Written(PixelFormat format, ImageType type, TiffCompression compression, uint32_t side = 19)
{
    const OwnedPage page = test::NoisePage(side, side, format);
    PropList_SetAll(page->info.properties, {{kPropImageType, type}, {kPropCompression, compression}});
    PropList_SetText(page->info.properties, kPropMake, L"Maker");
    const auto stream = test::MakeStream();
    REQUIRE(test::SavePage(*page, kFormatIdTiff, *stream) == kOk);
    return test::ContentsOf(*stream);
}

// One file for each of four compressions, kept small because the damage test loads each of them
// once per allocation and again for every third byte.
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
    // One less than the size that the descriptor sets for itself is already too small. Index 1 is
    // a known format, so the refusal is due to the size.
    --descriptor.size;
    CHECK(TiffFormats_GetFormat(1, &descriptor, nullptr, nullptr) == kFormatInvalidStructure);
}

TEST_CASE("The probes rank a file by how far its first directory can be followed")
{
    using enum ProbeVerdict;
    // In order: no first directory; an empty directory whose next link, 99, leaves the file; a
    // file that ends after the entry count; 43 in place of 42; a directory offset of 9 in a file
    // of 8 bytes; and a complete big-endian directory with one entry, the one case that both
    // probes match.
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
        // The describer returns the size it needs, so entries are read only once the block is
        // known to have held them.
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
    // Jpeg is still set from the first attempt, yet now the answer has to name the colour space.
    PropList_Set(page->info.properties, kPropImageType, ImageType::HighColour15);
    CHECK(test::SavePage(*page, kFormatIdTiff, *stream) == kTiffUnsupportedColourSpace);
    // Neither refusal may leave so much as a header in the stream.
    CHECK(stream->GetSize() == 0);
}

TEST_CASE("A page in a file gets the same pixels as one in memory")
{
    for (const test::Bytes& file :
         {test::ReadFixture("tiles.tif"), Written(PixelFormat::Bgr24, ImageType::Rgb8, TiffCompression::Jpeg, 200)})
    {
        // These pixels must be taken before FileBackedPages is created below, as that object
        // applies until the end of the loop body; otherwise both loads would use the same kind of
        // page.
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
            // A load may fail when an allocation does. If it still answers kOk, the pixels have to
            // be those of an undisturbed load, so that a lost buffer cannot go unnoticed.
            if (test::LoadPage(file, page) == kOk && test::FailingAllocation::HasFailed())
                CHECK(test::PixelsOf(page->info) == expected);
        });
        for (size_t i = 0; i < file.size(); i += 3)
        {
            test::Bytes damaged = file;
            // Flips two bits of the byte, which is certain to change it.
            damaged[i] ^= 0x11;
            OwnedPage page;
            CImageFile reader;
            // Opened without decoding, so that the size can be looked at before memory is spent on
            // pixels.
            const auto opened = ImgFile_OpenStream(reader, test::MakeStream(damaged), OpenFlags::LeaveUndecoded);
            // Damage can turn the width or height into a huge number, and decoding such a page
            // would take too long or too much memory. The result of the decoding is not checked,
            // since some damage still gives a picture.
            if (Succeeded(opened) && std::max(reader.pages[0]->info.Width(), reader.pages[0]->info.Height()) < 10000)
                ImgFile_GetPage(reader, 0);
            // The undamaged file cut to its first `i` bytes must not load with kOk; at 0 the file
            // is empty.
            CHECK(test::LoadPage(ByteSpan(file).first(i), page) != kOk);
        }
    }
}

namespace
{

// A grey TIFF of one Deflate strip, which lies at the file's end; its byte count claims `missing` bytes more than the
// file holds. The strip is one stored block, so that its pixels are at hand.
test::Bytes OneDeflateStrip(ByteSpan pixels, uint32_t width, uint32_t missing)
{
    constexpr uint16_t kDeflate = 8;
    constexpr uint32_t kAdlerBase = 65521;
    constexpr uint8_t kZlibHeader[] = {0x78, 0x01};
    constexpr uint8_t kLastStoredBlock = 0x01;

    test::Bytes strip(std::begin(kZlibHeader), std::end(kZlibHeader));
    strip.push_back(kLastStoredBlock);
    // A stored block gives its length in 16 bits and then the complement, so at most 65535 pixels
    // fit. For 8 pixels the bytes are 08 00 F7 FF.
    const auto length = static_cast<uint16_t>(pixels.size());
    test::PutLe(strip, length);
    test::PutLe(strip, static_cast<uint16_t>(~length));
    strip.insert(strip.end(), pixels.begin(), pixels.end());
    // The Adler-32 checksum of the pixels: `low` sums the bytes from 1, and `high` sums the values
    // of `low`. The pixels 0 and 40 give 41 and 42, so 0x002A0029.
    uint32_t low = 1;
    uint32_t high = 0;
    for (const uint8_t byte : pixels)
    {
        low = (low + byte) % kAdlerBase;
        high = (high + low) % kAdlerBase;
    }
    const uint32_t adler = high << 16 | low;
    for (size_t i = sizeof(adler); i-- != 0;) // zlib stores its checksum highest byte first
        strip.push_back(static_cast<uint8_t>(adler >> 8 * i));

    // The number of pixels has to be a multiple of the width, as a remainder would be dropped from
    // the row count.
    const auto rows = static_cast<uint32_t>(pixels.size() / width);
    // For 8 pixels the strip has 2 + 1 + 4 + 8 + 4 = 19 bytes, so with 100 missing the file claims
    // 119.
    return test::TiffFile(width, rows, 1)
        .Compression(kDeflate)
        .With(strip, static_cast<uint32_t>(strip.size()) + missing);
}

} // namespace

TEST_CASE("A strip that runs past the end of a file in memory loads as it does from a file on disk")
{
    constexpr uint32_t kWidth = 4;
    const test::Bytes pixels = {0, 40, 80, 120, 160, 200, 240, 255};
    const test::TempFolder folder;
    // 0 is the case of a correct byte count, against which the two overlong ones can be judged.
    for (const uint32_t missing : {0u, 1u, 100u})
    {
        INFO(missing, " bytes missing");
        const test::Bytes file = OneDeflateStrip(pixels, kWidth, missing);
        OwnedPage fromMemory;
        const ResultCode inMemory = test::LoadPage(file, fromMemory);

        const std::wstring path = folder / (std::to_wstring(missing) + L".tif");
        test::WriteWholeFile(path, file);
        CImageFile reader;
        const ResultCode opened = ImgFile_OpenFile(&reader, path.c_str());
        // Opening from disk can succeed and still leave a warning or failure for the page in
        // `lastResult`, so that is compared when the open itself did not fail.
        CHECK(inMemory == (Failed(opened) ? opened : reader.lastResult));
        if (Succeeded(inMemory))
        {
            CHECK(test::PixelsOf(fromMemory->info) == pixels);
            CHECK(test::PixelsOf(reader.pages[0]->info) == pixels);
        }
    }
}
