// PNG pictures of many short rows, which are read a group of rows at a time: every colour type and depth decodes to
// the pixels that rows read one at a time give, and data that ends keeps the rows that it reached.
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/png/chunks.h"
#include "imaging/formats/standard/results.h"
#include "imaging/properties/keys.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/imaging/png_file.h"

#include <optional>
#include <string>

namespace
{

// More rows than a group of the shortest rows takes, and than a progress step, so that both end inside the picture.
constexpr uint32_t kTallRows = 70'000;

struct TallCase
{
    const char* name;
    PixelFormat noise; // of the page that our writer stores
    ImageType type;
    uint32_t width;
    std::optional<uint8_t> colourType; // in place of the written one
    test::Bytes alphas;                // of a "tRNS" chunk
};

// The noise's own pixels, where the file holds them as they are: not reduced to fewer indices, nor turned into colours
// by transparency.
std::optional<test::Bytes> KeptPixels(const TallCase& tall)
{
    const bool reduced = tall.noise == PixelFormat::Indexed && tall.type != ImageType::Indexed8;
    if (reduced || !tall.alphas.empty())
        return std::nullopt;
    return test::PixelsOf(test::NoisePage(tall.width, kTallRows, tall.noise)->info);
}

test::Bytes FileOf(const TallCase& tall, bool interlaced)
{
    const OwnedPage page = test::NoisePage(tall.width, kTallRows, tall.noise);
    PropList_Set(page->info.properties, kPropImageType, tall.type);
    if (interlaced)
        PropList_Set(page->info.properties, kPropInterlaced, 1);
    test::Bytes file = test::SavePage(*page, kPngDescriptor.id);
    if (tall.colourType)
        test::SetPngHeaderField(file, test::PngHeaderField::ColourType, *tall.colourType);
    if (!tall.alphas.empty())
        test::InsertPngChunk(file, "tRNS", tall.alphas);
    return file;
}

struct Decoded
{
    ResultCode answer = kOk;
    test::Bytes pixels;
};

Decoded Decode(const test::Bytes& file)
{
    OwnedPage page;
    Decoded decoded;
    decoded.answer = test::LoadPage(file, page);
    if (page)
        decoded.pixels = test::PixelsOf(page->info);
    return decoded;
}

void AppendBe32(test::Bytes& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(test::Bytes& file, std::string_view type, ByteSpan data)
{
    AppendBe32(file, static_cast<uint32_t>(data.size()));
    const size_t typeAt = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), data.begin(), data.end());
    AppendBe32(file, UpdateChunkCrc(0, ByteSpan(&file[typeAt], type.size() + data.size())));
}

// A zlib stream of stored blocks, so that a file cut short ends at a known byte of its filtered rows.
test::Bytes StoredZlib(const test::Bytes& data)
{
    constexpr uint8_t kHeader[] = {0x78, 0x01};
    constexpr size_t kMostStored = 0xFFFF;
    constexpr uint32_t kAdlerBase = 65521;
    test::Bytes stream(std::begin(kHeader), std::end(kHeader));
    for (size_t at = 0; at < data.size(); at += kMostStored)
    {
        const auto size = static_cast<uint16_t>(std::min(kMostStored, data.size() - at));
        const bool last = at + size == data.size();
        stream.insert(stream.end(), {uint8_t{last}, static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                                     static_cast<uint8_t>(~size), static_cast<uint8_t>(~size >> 8)});
        stream.insert(stream.end(), data.begin() + static_cast<ptrdiff_t>(at),
                      data.begin() + static_cast<ptrdiff_t>(at + size));
    }
    uint32_t low = 1, high = 0;
    for (const uint8_t byte : data)
    {
        low = (low + byte) % kAdlerBase;
        high = (high + low) % kAdlerBase;
    }
    AppendBe32(stream, high << 16 | low);
    return stream;
}

// A grey picture of 8 bits whose rows are given with their filter types, `kept` bytes of its stream of rows left.
test::Bytes GreyPng(uint32_t width, uint32_t height, const test::Bytes& filteredRows, size_t kept)
{
    constexpr uint8_t kGrey = 0;
    test::Bytes file(kPngSignature.begin(), kPngSignature.end());
    test::Bytes header;
    AppendBe32(header, width);
    AppendBe32(header, height);
    header.insert(header.end(), {8, kGrey, 0, 0, 0});
    AppendChunk(file, "IHDR", header);
    const test::Bytes stream = StoredZlib(filteredRows);
    AppendChunk(file, "IDAT", ByteSpan(stream).first(kept));
    AppendChunk(file, "IEND", {});
    return file;
}

} // namespace

TEST_CASE("A PNG of short rows, plain or interlaced, decodes a group of rows at a time to the pixels that it holds")
{
    using enum PixelFormat;
    constexpr uint8_t kGrey = 0;
    const TallCase cases[] = {
        {"grey, 1 bit", Mono, ImageType::Indexed1, 3, kGrey},
        {"grey, 2 bits", Indexed, ImageType::Indexed2, 3, kGrey},
        {"grey, 4 bits", Indexed, ImageType::Indexed4, 1, kGrey},
        {"grey", Gray, ImageType::Gray8, 1},
        {"grey, 16 bits", Gray, ImageType::Gray16, 2},
        {"grey and alpha", GrayAlpha, ImageType::GrayAlpha8, 1},
        {"grey and alpha, 16 bits", GrayAlpha, ImageType::GrayAlpha16, 3},
        {"palette, 1 bit", Mono, ImageType::Indexed1, 9},
        {"palette, 4 bits", Indexed, ImageType::Indexed4, 2},
        {"palette, 8 bits", Indexed, ImageType::Indexed8, 1},
        {"palette, 1 bit, with transparency", Mono, ImageType::Indexed1, 2, {}, {70}},
        {"palette, 4 bits, with transparency", Indexed, ImageType::Indexed4, 2, {}, {0, 90, 200}},
        {"palette, 8 bits, with transparency", Indexed, ImageType::Indexed8, 3, {}, {0, 90, 200}},
        {"RGB", Bgr24, ImageType::Rgb8, 1},
        {"RGB, 16 bits", Bgr24, ImageType::Rgb16, 1},
        {"RGBA", Bgra32, ImageType::Rgba8, 2},
        {"RGBA, 16 bits", Bgra32, ImageType::Rgba16, 1},
    };
    for (const TallCase& tall : cases)
    {
        CAPTURE(std::string(tall.name));
        const test::Bytes plain = FileOf(tall, false);
        const test::Bytes interlaced = FileOf(tall, true);
        const Decoded expected = Decode(plain);
        CHECK(expected.answer == kOk);
        if (const std::optional<test::Bytes> kept = KeptPixels(tall))
            CHECK(expected.pixels == *kept);
        const Decoded passes = Decode(interlaced);
        CHECK(passes.answer == kOk);
        CHECK(passes.pixels == expected.pixels);

        const test::FileBackedPages inFiles;
        for (const test::Bytes* file : {&plain, &interlaced})
        {
            const Decoded inBands = Decode(*file);
            CHECK(inBands.answer == kOk);
            CHECK(inBands.pixels == expected.pixels);
        }
    }
}

TEST_CASE("A PNG of short rows that ends keeps the rows that its data reached, the last completed from the row above")
{
    constexpr uint32_t kWidth = 3;
    constexpr uint32_t kHeight = 60'000;
    constexpr size_t kStride = kWidth + 1;
    constexpr uint8_t kUp = 2;
    // Each row is unfiltered, but for the row above the one in which the data ends, which repeats its own row above.
    constexpr uint32_t kEndRow = 40'000;
    test::Bytes filtered(kHeight * kStride), pixels(kHeight * kWidth);
    for (uint32_t y = 0; y < kHeight; ++y)
    {
        for (uint32_t x = 0; x < kWidth; ++x)
        {
            pixels[y * kWidth + x] = static_cast<uint8_t>(y * 7 + x * 50);
            filtered[y * kStride + 1 + x] = pixels[y * kWidth + x];
        }
    }
    filtered[(kEndRow - 1) * kStride] = kUp;
    std::fill_n(&filtered[(kEndRow - 1) * kStride + 1], kWidth, 0);
    std::copy_n(&pixels[(kEndRow - 2) * kWidth], kWidth, &pixels[(kEndRow - 1) * kWidth]);

    const struct
    {
        const char* name;
        size_t rowBytesLeft; // of the row in which the data ends, its filter type included
    } ends[] = {{"at the end of a row", 0}, {"after a filter type", 1}, {"inside a row", 2}};
    for (const auto& end : ends)
    {
        CAPTURE(std::string(end.name));
        const size_t rowBytes = size_t{kEndRow} * kStride + end.rowBytesLeft;
        // The stored blocks hold 65,535 bytes each after a header of 2 bytes, and each has 5 bytes of its own.
        constexpr size_t kBlock = 0xFFFF;
        const size_t kept = 2 + rowBytes + 5 * ((rowBytes - 1) / kBlock + 1);
        test::Bytes expected(pixels.begin(), pixels.begin() + ptrdiff_t{kEndRow} * kWidth);
        if (end.rowBytesLeft != 0)
        {
            const uint8_t* above = &pixels[(kEndRow - 1) * kWidth];
            expected.insert(expected.end(), above, above + kWidth);
            std::copy_n(&pixels[kEndRow * kWidth], end.rowBytesLeft - 1, &expected[kEndRow * kWidth]);
        }
        expected.resize(pixels.size());

        const test::Bytes file = GreyPng(kWidth, kHeight, filtered, kept);
        const Decoded inMemory = Decode(file);
        CHECK(inMemory.answer == kFormatDamagedImage);
        CHECK(inMemory.pixels == expected);
        const test::FileBackedPages inFiles;
        const Decoded inBands = Decode(file);
        CHECK(inBands.answer == kFormatDamagedImage);
        CHECK(inBands.pixels == expected);
    }
}
