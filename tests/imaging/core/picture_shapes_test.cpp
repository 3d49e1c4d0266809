// Small files that declare pictures of every shape, and the most work that each may cost to decode: what its page and
// passes do must follow the bytes that the file holds, not the rows that it declares. Work is counted, not timed.
#include "foundation/windows/win32.h"
#include "imaging/formats/bmp/bmp_format.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/png/chunks.h"
#include "imaging/formats/standard/results.h"
#include "imaging/formats/tiff/results.h"
#include "imaging/formats/tiff/tiff_keys.h"
#include "imaging/properties/keys.h"
#include "imaging/registry/img_lib.h"
#include "tests/codecs/jpeg/jpeg_bytes.h"
#include "tests/support/allocations.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/imaging/tiff_file.h"
#include "tests/support/import_hook.h"

#include <cstring>
#include <numeric>
#include <vector>

namespace
{

using test::TiffFile;

test::Bytes Counting(size_t count)
{
    test::Bytes bytes(count);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

// Blue first, as the page holds them.
test::Bytes RgbToBgr(test::Bytes pixels)
{
    for (size_t i = 0; i + 2 < pixels.size(); i += 3)
        std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

// The pixels of one row in the reverse order.
test::Bytes MirroredPixels(const test::Bytes& row, size_t pixelBytes)
{
    test::Bytes mirrored(row.size());
    for (size_t i = 0; i < row.size(); i += pixelBytes)
        std::copy_n(&row[i], pixelBytes, &mirrored[row.size() - pixelBytes - i]);
    return mirrored;
}

// A file that our own writer makes of a few rows, whose header then declares `height` rows.
test::Bytes Declaring(uint32_t formatId, const WriteType& type, uint32_t width, uint32_t height)
{
    constexpr uint32_t kRowsHeld = 8;
    const OwnedPage page = test::NoisePage(width, kRowsHeld, type.format);
    PropList_Set(page->info.properties, kPropImageType, type.type);
    test::Bytes file = test::SavePage(*page, formatId);
    if (formatId == kFormatIdBmp)
    {
        constexpr size_t kHeightField = 22; // in BITMAPINFOHEADER, negative for rows from the top
        const int32_t fromTheTop = -static_cast<int32_t>(height);
        std::memcpy(&file[kHeightField], &fromTheTop, sizeof(fromTheTop));
        return file;
    }
    constexpr size_t kHeaderType = 12; // after the signature and IHDR's length
    constexpr size_t kHeightField = kHeaderType + 8;
    constexpr size_t kHeaderBytes = 13;
    for (size_t i = 0; i < sizeof(height); ++i)
        file[kHeightField + i] = static_cast<uint8_t>(height >> 8 * (3 - i));
    const uint32_t crc = UpdateChunkCrc(0, ByteSpan(&file[kHeaderType], 4 + kHeaderBytes));
    for (size_t i = 0; i < sizeof(crc); ++i)
        file[kHeaderType + 4 + kHeaderBytes + i] = static_cast<uint8_t>(crc >> 8 * (3 - i));
    return file;
}

// What decoding a file costs: calls that move bytes to or from a file (the page's own included), the bytes they
// move, and the most bytes held at once in the library's blocks.
struct Work
{
    uint32_t transfers = 0;
    uint64_t bytesMoved = 0;
    uint64_t bytesHeld = 0;
};

Work g_work;

BOOL WINAPI CountReads(HANDLE file, void* bytes, DWORD count, DWORD* read, OVERLAPPED* place)
{
    ++g_work.transfers;
    g_work.bytesMoved += count;
    return test::ImportHook<decltype(CountReads)>::original(file, bytes, count, read, place);
}

BOOL WINAPI CountWrites(HANDLE file, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* place)
{
    ++g_work.transfers;
    g_work.bytesMoved += count;
    return test::ImportHook<decltype(CountWrites)>::original(file, bytes, count, written, place);
}

constexpr uint64_t kMiB = 1 << 20;

// The library's own page window, what the I/O around it takes, and no more.
const uint64_t kPageWindowBytes = StorageSettings{}.windowBytes;

enum class Storage
{
    Library,     // as the library sets it: large pages go to a file
    SmallWindow, // every page in a file, locked in windows of 64 KB, so that a file of a few MB shows the shape
};

// A row of the table: a file of any format that the library reads, where its page lives, the answer, the pixels that
// the data gives to the first rows, and the most work. Rows of a page in a file that a pass touches show as bytes
// moved.
struct Shape
{
    const char* name;
    test::Bytes (*file)();
    Storage storage;
    ResultCode answer;
    test::Bytes (*topRows)(); // the pixels of the first rows, as the page holds them, rows without padding
    Work most;
};

// A progressive JPEG whose whole-picture buffers would take 12 MB, flat grey, whole or cut short. Its page is written
// once, and the buffers beside it are held a band of blocks at a time.
constexpr uint16_t kJpegSide = 2047;
constexpr uint8_t k420 = 0x22;
constexpr uint8_t k444 = 0x11;
constexpr size_t kCutScanBytes = 100;
constexpr uint8_t kFlatGrey = 128;
constexpr uint64_t kJpegPixelBytes = uint64_t{kJpegSide} * kJpegSide * 3;
constexpr Work kMostJpegWork{256, 2 * kJpegPixelBytes, 16 * StorageSettings::kLeastBytes};

test::Bytes FlatGreyRow()
{
    return test::Bytes(size_t{kJpegSide} * 3, kFlatGrey);
}

// One strip that the file cuts short leaves the rest of a tall page clear, and gives the warning that it always gave.
const Shape kShapes[] = {
    {"grey 1 x 140,000,000, one uncompressed strip of 100 bytes",
     [] { return TiffFile(1, 140'000'000, 1).With(Counting(100)); },
     Storage::Library,
     kTiffStreamDamaged,
     [] { return Counting(100); },
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"RGB 13,000 x 13,000, one strip of 240 bytes",
     [] { return TiffFile(13'000, 13'000, 3).With(Counting(240)); },
     Storage::Library,
     kTiffStreamDamaged,
     nullptr,
     {64, 4 * kPageWindowBytes, 4 * kPageWindowBytes}},
    {"valid RGB 600 x 900, one uncompressed strip that fills it",
     [] { return TiffFile(600, 900, 3).With(Counting(600 * 900 * 3)); },
     Storage::SmallWindow,
     kOk,
     [] { return RgbToBgr(Counting(600 * 900 * 3)); },
     {256, 4 * 600 * 900 * 3, 8 * StorageSettings::kLeastBytes}},
    {"grey 200,000,000 x 1, Orientation 6, one strip of 100 bytes",
     [] { return TiffFile(200'000'000, 1, 1).Orientation(6).With(Counting(100), 200'000'000); },
     Storage::Library,
     kTiffStreamDamaged,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"RGB 60,000,000 x 1, Orientation 6, one strip of 240 bytes",
     [] { return TiffFile(60'000'000, 1, 3).Orientation(6).With(Counting(240), 180'000'000); },
     Storage::Library,
     kTiffStreamDamaged,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"grey 1 x 134,000,000, Orientation 3, one strip of 100 bytes",
     [] { return TiffFile(1, 134'000'000, 1).Orientation(3).With(Counting(100)); },
     Storage::Library,
     kTiffStreamDamaged,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"valid RGB 300,000 x 1, Orientation 6",
     [] { return TiffFile(300'000, 1, 3).Orientation(6).With(Counting(900'000)); },
     Storage::SmallWindow,
     kOk,
     [] { return RgbToBgr(Counting(900'000)); },
     {256, 4 * 900'000, 8 * 900'000}},
    {"valid RGB 300,000 x 1, Orientation 2, its row mirrored a piece from each end at a time",
     [] { return TiffFile(300'000, 1, 3).Orientation(2).With(Counting(900'000)); },
     Storage::SmallWindow,
     kOk,
     [] { return MirroredPixels(RgbToBgr(Counting(900'000)), 3); },
     {256, 4 * 900'000, 8 * StorageSettings::kLeastBytes}},
    {"valid RGB 300,000 x 1, Orientation 3",
     [] { return TiffFile(300'000, 1, 3).Orientation(3).With(Counting(900'000)); },
     Storage::SmallWindow,
     kOk,
     [] { return MirroredPixels(RgbToBgr(Counting(900'000)), 3); },
     {256, 4 * 900'000, 8 * StorageSettings::kLeastBytes}},
    {"grey 1 x 200,000,000, Orientation 4, one strip of 100 bytes",
     [] { return TiffFile(1, 200'000'000, 1).Orientation(4).With(Counting(100)); },
     Storage::Library,
     kTiffStreamDamaged,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"PNG RGB 1 x 268,000,000, eight rows of data",
     [] {
         return Declaring(kPngDescriptor.id, {PixelFormat::Bgr24, ImageType::Rgb8}, 1, 268'000'000);
     },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"BMP 8-bit 1 x 268,000,000 from the top, eight rows of data",
     [] {
         return Declaring(kFormatIdBmp, {PixelFormat::Indexed, ImageType::Indexed8}, 1, 268'000'000);
     },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"progressive JPEG 4:2:0, 2,047 x 2,047, cut short",
     [] { return test::FlatProgressiveJpeg(kJpegSide, kJpegSide, k420, kCutScanBytes); }, Storage::SmallWindow, kOk,
     FlatGreyRow, kMostJpegWork},
    {"progressive JPEG 4:4:4, 2,047 x 2,047, cut short",
     [] { return test::FlatProgressiveJpeg(kJpegSide, kJpegSide, k444, kCutScanBytes); }, Storage::SmallWindow, kOk,
     FlatGreyRow, kMostJpegWork},
    {"valid progressive JPEG 4:2:0, 2,047 x 2,047",
     [] { return test::FlatProgressiveJpeg(kJpegSide, kJpegSide, k420); }, Storage::SmallWindow, kOk, FlatGreyRow,
     kMostJpegWork},
};

// Into memory that no lock of the page's own allocates.
test::Bytes TopRowsOf(const PageInfo& page, size_t bytes)
{
    const uint32_t rowBytes = page.frame->RowBytes();
    const auto rows = static_cast<uint32_t>(std::min<size_t>(page.Height(), (bytes + rowBytes - 1) / rowBytes));
    test::Bytes pixels(size_t{rowBytes} * rows);
    FrameBufLock lock{page.Width(), rows, static_cast<int32_t>(rowBytes), pixels.data()};
    REQUIRE_OK(page.frame->LockRect(RectOfSize(page.Width(), rows), LockFlags::Read | LockFlags::CallerBuffer, lock));
    REQUIRE_OK(page.frame->Unlock(lock));
    return pixels;
}

} // namespace

TEST_CASE("A picture of any declared shape costs the work of its bytes, with the pixels and answers as before")
{
    for (const Shape& shape : kShapes)
    {
        CAPTURE(std::string(shape.name));
        const test::Bytes file = shape.file();
        std::optional<test::FileBackedPages> inFiles;
        if (shape.storage == Storage::SmallWindow)
            inFiles.emplace();

        OwnedPage page;
        ResultCode answer;
        Work work;
        {
            const test::HeldBytes held;
            const test::ImportHook reads(L"kernel32", "ReadFile", CountReads);
            const test::ImportHook writes(L"kernel32", "WriteFile", CountWrites);
            g_work = {};
            answer = test::LoadPage(file, page);
            work = g_work;
            work.bytesHeld = held.Peak();
        }
        INFO(work.transfers, " transfers, ", work.bytesMoved / kMiB, " MiB moved, ", work.bytesHeld / kMiB,
             " MiB held");
        CHECK(answer == shape.answer);
        CHECK(work.transfers <= shape.most.transfers);
        CHECK(work.bytesMoved <= shape.most.bytesMoved);
        CHECK(work.bytesHeld <= shape.most.bytesHeld);
        REQUIRE(page);
        if (shape.topRows)
        {
            const test::Bytes expected = shape.topRows();
            const test::Bytes top = TopRowsOf(page->info, expected.size());
            CHECK(test::Bytes(top.begin(), top.begin() + static_cast<ptrdiff_t>(expected.size())) == expected);
        }
    }
}
