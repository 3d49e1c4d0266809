// PNG rows wider than a lock of the page's window: every colour type and depth, plain and interlaced, decodes to the
// pixels that whole rows give, while the reader holds a few windows and never a row.
#include "foundation/checked.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/results.h"
#include "imaging/page/image_page.h"
#include "imaging/properties/keys.h"
#include "imaging/registry/image_file.h"
#include "tests/support/allocations.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/imaging/png_file.h"
#include "tests/support/streams.h"

#include <optional>
#include <string>

namespace
{

struct WideCase
{
    const char* name;
    PixelFormat noise; // of the page that our writer stores
    ImageType type;
    uint32_t width;
    uint32_t height;
    bool interlaced;
    std::optional<uint8_t> colourType; // in place of the written one
    test::Bytes alphas;                // of a "tRNS" chunk
    double kept = 1;                   // the share of the file that is left
};

test::Bytes FileOf(const WideCase& wide)
{
    const OwnedPage page = test::NoisePage(wide.width, wide.height, wide.noise);
    PropList_Set(page->info.properties, kPropImageType, wide.type);
    if (wide.interlaced)
        PropList_Set(page->info.properties, kPropInterlaced, 1);
    test::Bytes file = test::SavePage(*page, kPngDescriptor.id);
    if (wide.colourType)
        test::SetPngHeaderField(file, test::PngHeaderField::ColourType, *wide.colourType);
    if (!wide.alphas.empty())
        test::InsertPngChunk(file, "tRNS", wide.alphas);
    file.resize(static_cast<size_t>(static_cast<double>(file.size()) * wide.kept));
    return file;
}

struct Decoded
{
    ResultCode answer = kOk;
    PixelFormat format{};
    test::Bytes pixels;
    size_t bytesHeld = 0;
};

// Only the reader, without the operations that it asks of its caller, which are not its own work.
Decoded Decode(const test::Bytes& file)
{
    CImageFile reader;
    REQUIRE_OK(ImgFile_OpenStream(reader, test::MakeStream(file), OpenFlags::LeaveUndecoded));
    CImagePage& page = *reader.pages[0];
    REQUIRE_OK(Page_EnsureStorage(page));
    Decoded decoded;
    {
        const test::HeldBytes held;
        PageOpList ops;
        ProgressRecord progress{};
        decoded.answer = reader.coder->readPage(reader.handle, 0, *reader.stream, page.info, ops, progress);
        decoded.bytesHeld = held.Peak();
    }
    decoded.format = page.info.format;
    decoded.pixels = test::PixelsOf(page.info);
    return decoded;
}

// A few of the small windows of file-backed pages; the whole rows of every case take more.
constexpr size_t kMostHeld = 8 * StorageSettings::kLeastBytes;

} // namespace

TEST_CASE("A PNG row wider than the page's window decodes a piece at a time to the pixels of the whole row")
{
    using enum PixelFormat;
    constexpr uint8_t kGrey = 0;
    const WideCase cases[] = {
        {"RGB", Bgr24, ImageType::Rgb8, 200'000, 3, false},
        {"RGB, 16 bits, interlaced", Bgr24, ImageType::Rgb16, 100'000, 9, true},
        {"RGBA", Bgra32, ImageType::Rgba8, 150'000, 9, true},
        {"RGBA, 16 bits", Bgra32, ImageType::Rgba16, 100'000, 3, false},
        {"grey, 16 bits", Gray, ImageType::Gray16, 300'000, 3, false},
        {"grey and alpha, 16 bits, interlaced", GrayAlpha, ImageType::GrayAlpha16, 150'000, 9, true},
        {"grey, 1 bit, interlaced", Mono, ImageType::Indexed1, 5'000'000, 9, true, kGrey},
        {"grey, 2 bits", Indexed, ImageType::Indexed2, 2'000'000, 3, false, kGrey},
        {"grey, 4 bits, interlaced", Indexed, ImageType::Indexed4, 1'000'000, 9, true, kGrey},
        {"palette, 1 bit", Mono, ImageType::Indexed1, 5'000'000, 3, false},
        {"palette, 8 bits, interlaced", Indexed, ImageType::Indexed8, 600'000, 9, true},
        {"palette, 1 bit, with transparency, interlaced", Mono, ImageType::Indexed1, 200'000, 9, true, {}, {70}},
        {"palette, 4 bits, with transparency", Indexed, ImageType::Indexed4, 800'000, 3, false, {}, {0, 90, 200}},
        {"RGB, cut short", Bgr24, ImageType::Rgb8, 200'000, 3, false, {}, {}, 0.6},
        {"RGB, interlaced, cut short", Bgr24, ImageType::Rgb8, 200'000, 9, true, {}, {}, 0.7},
    };
    for (const WideCase& wide : cases)
    {
        CAPTURE(std::string(wide.name));
        const test::Bytes file = FileOf(wide);
        const Decoded whole = Decode(file);
        const Decoded pieces = [&] {
            const test::FileBackedPages inFiles;
            return Decode(file);
        }();
        INFO(pieces.bytesHeld, " bytes held in pieces, ", whole.bytesHeld, " whole");
        CHECK(pieces.answer == (wide.kept < 1 ? kFormatDamagedImage : kOk));
        CHECK(pieces.answer == whole.answer);
        CHECK(pieces.format == whole.format);
        CHECK(pieces.pixels == whole.pixels);
        CHECK(pieces.bytesHeld <= kMostHeld);
        CHECK(whole.bytesHeld > kMostHeld);
    }
}

TEST_CASE("A PNG page in memory whose rows are too wide to hold beside it is read a piece at a time")
{
    // Each row takes 12 MB of samples: whole, it and the row above it would take twice that beside the page.
    const WideCase wide{"RGB", PixelFormat::Bgr24, ImageType::Rgb8, 4'000'000, 2, false};
    const test::Bytes file = FileOf(wide);
    const Decoded inMemory = Decode(file);
    const Decoded inFiles = [&] {
        const test::FileBackedPages inFiles;
        return Decode(file);
    }();
    INFO(inMemory.bytesHeld, " bytes held");
    CHECK(inMemory.answer == kOk);
    CHECK(inMemory.pixels == inFiles.pixels);
    CHECK(inMemory.bytesHeld < PackedBytes(wide.width, BitsPerPixel(wide.noise)));
}
