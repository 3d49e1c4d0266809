#include "foundation/checked.h"
#include "foundation/streams/mem_stream.h"
#include "foundation/windows/handles.h"
#include "imaging/formats/bmp/bmp_format.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/png/chunks.h"
#include "imaging/formats/standard/results.h"
#include "imaging/formats/tiff/tiff_keys.h"
#include "imaging/properties/keys.h"
#include "imaging/registry/img_lib.h"
#include "tests/codecs/jpeg/jpeg_bytes.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/import_hook.h"
#include "tests/support/streams.h"

#include <algorithm>
#include <vector>

namespace
{

// Pages of about this size lie in a few windows of a file, and are large enough to be put there.
constexpr uint32_t kPageBytes = 140000;
constexpr uint32_t kWidth = 203;

uint32_t HeightOf(PixelFormat format, uint32_t bytes = kPageBytes)
{
    return bytes / static_cast<uint32_t>(PackedBytes(kWidth, BitsPerPixel(format)));
}

struct Written
{
    const RegisteredFormat* format;
    WriteType type;
    PropKey key = 0; // with its value, where the table of a format's types does not reach a way of writing
    uint32_t value = 0;
};

bool Interlaces(uint32_t id)
{
    return id == kPngDescriptor.id || id == kGifDescriptor.id;
}

bool RunsLengths(uint32_t id, ImageType type)
{
    return (id == kFormatIdBmp || id == kTgaDescriptor.id) && (type == ImageType::Indexed8 || type == ImageType::Rgb8);
}

std::vector<Written> EveryWayOfWriting()
{
    std::vector<Written> ways;
    for (const RegisteredFormat* format : ImgLib().formats)
    {
        if (!format->coder.writePage)
            continue;
        const uint32_t id = format->descriptor.id;
        for (const WriteType& type : format->descriptor.writeTypes)
        {
            ways.push_back({format, type});
            if (Interlaces(id))
                ways.push_back({format, type, kPropInterlaced, 1});
            if (RunsLengths(id, type.type))
                ways.push_back({format, type, kPropCompression, kCompressionRunLength});
        }
    }
    return ways;
}

OwnedPage PageToWrite(const Written& way, uint32_t bytes = kPageBytes)
{
    OwnedPage page = test::NoisePage(kWidth, HeightOf(way.type.format, bytes), way.type.format, 27);
    PropList_Set(page->info.properties, kPropImageType, way.type.type);
    if (way.key != 0)
        PropList_Set(page->info.properties, way.key, way.value);
    return page;
}

// A bottom-up 24-bit BMP turned into a top-down one, whose rows are flipped after they are read.
test::Bytes TopDown(const test::Bytes& bmp, uint32_t height)
{
    constexpr size_t kHeightField = 22;
    constexpr size_t kPixels = 54;
    const size_t stride = (bmp.size() - kPixels) / height;
    test::Bytes flipped(bmp.begin(), bmp.begin() + kPixels);
    for (size_t y = height; y-- > 0;)
        flipped.insert(flipped.end(), bmp.begin() + kPixels + y * stride, bmp.begin() + kPixels + (y + 1) * stride);
    const int32_t topFirst = -static_cast<int32_t>(height);
    std::memcpy(&flipped[kHeightField], &topFirst, sizeof(topFirst));
    return flipped;
}

// Into memory that no failing allocation reaches, unlike a lock's own buffer.
test::Bytes PixelsWithoutAllocating(const PageInfo& page)
{
    const uint32_t rowBytes = page.frame->RowBytes();
    test::Bytes pixels(size_t{rowBytes} * page.Height());
    FrameBufLock lock{page.Width(), page.Height(), static_cast<int32_t>(rowBytes), pixels.data()};
    REQUIRE_OK(page.frame->LockRect(page.Bounds(), LockFlags::Read | LockFlags::CallerBuffer, lock));
    REQUIRE_OK(page.frame->Unlock(lock));
    return pixels;
}

} // namespace

TEST_CASE("Every writer writes the same file, and every reader reads the same pixels, with the page in a file")
{
    for (const Written& way : EveryWayOfWriting())
    {
        CAPTURE(std::wstring(way.format->descriptor.shortName));
        CAPTURE(way.type.type);
        CAPTURE(way.key);
        const uint32_t id = way.format->descriptor.id;
        const auto written = test::MakeStream();
        const ResultCode result = test::SavePage(*PageToWrite(way), id, *written);
        if (Failed(result))
        {
            const test::FileBackedPages inFiles;
            CHECK(test::SavePage(*PageToWrite(way), id, *test::MakeStream()) == result);
            continue;
        }
        const test::Bytes file = test::ContentsOf(*written);
        std::vector<test::Bytes> files{file};
        if (id == kFormatIdBmp && way.type.type == ImageType::Rgb8 && way.key == 0)
            files.push_back(TopDown(file, HeightOf(way.type.format)));
        std::vector<test::Bytes> pixels;
        for (const test::Bytes& each : files)
            pixels.push_back(test::PixelsOf(test::LoadPage(each)->info));

        const test::FileBackedPages inFiles;
        const OwnedPage inFile = PageToWrite(way);
        REQUIRE(inFile->info.frame->IsWindowed());
        CHECK(test::SavePage(*inFile, id) == file);
        for (size_t i = 0; i < files.size(); ++i)
        {
            const OwnedPage read = test::LoadPage(files[i]);
            CHECK(read->info.frame->IsWindowed());
            CHECK(test::PixelsOf(read->info) == pixels[i]);
        }
    }
}

TEST_CASE("Exhausted memory never passes for a good file or a good page in a file, and leaks nothing")
{
    // Formats whose readers and writers lock rows one at a time, in bands and in both directions.
    const uint32_t formats[] = {kFormatIdBmp, kPngDescriptor.id, kFormatIdTiff};
    constexpr uint32_t kJustInAFile = 70000;
    const test::FileBackedPages inFiles;
    for (const Written& way : EveryWayOfWriting())
    {
        // Rows of whole bytes, which a lock into caller memory copies as they are.
        if (way.key != 0 || way.type.format != PixelFormat::Bgr24 ||
            std::ranges::count(formats, way.format->descriptor.id) == 0)
            continue;
        CAPTURE(std::wstring(way.format->descriptor.shortName));
        const OwnedPage page = PageToWrite(way, kJustInAFile);
        const uint32_t id = way.format->descriptor.id;
        const test::Bytes file = test::SavePage(*page, id);
        test::ForEachFailingAllocation([&] {
            CMemStream stream;
            if (Succeeded(stream.Create()) && Succeeded(test::SavePage(*page, id, stream)))
                CHECK(test::ContentsOf(stream) == file);
        });

        const test::Bytes pixels = test::PixelsOf(test::LoadPage(file)->info);
        test::ForEachFailingAllocation([&] {
            OwnedPage read;
            if (SeverityOf(test::LoadPage(file, read)) == Severity::Success)
                CHECK(PixelsWithoutAllocating(read->info) == pixels);
        });
    }
}

TEST_CASE("A bitmap cut short in the middle of a row keeps the same rows with its page in a file as in memory")
{
    // Rows that no data reached are opaque in a 32-bit bitmap, also where the page's file never holds them, and they
    // stay so when the page is turned.
    for (const Written way : {Written{nullptr, {PixelFormat::Bgr24, ImageType::Rgb8}},
                              Written{nullptr, {PixelFormat::Bgra32, ImageType::Rgba8}}})
    {
        CAPTURE(way.type.format);
        const test::Bytes whole = test::SavePage(*PageToWrite(way), kFormatIdBmp);
        const uint32_t height = HeightOf(way.type.format);
        for (const test::Bytes& file : {whole, TopDown(whole, height)})
        {
            // Past the first band of a window, so that the cut falls in a later one.
            const test::Bytes cut(file.begin(), file.begin() + static_cast<ptrdiff_t>(file.size() * 3 / 4 + 5));
            OwnedPage inMemory;
            const ResultCode result = test::LoadPage(cut, inMemory);
            CHECK(result == kFormatDamagedImage);
            const test::Bytes pixels = test::PixelsOf(inMemory->info);
            CHECK(std::ranges::count(pixels, uint8_t{0}) > static_cast<ptrdiff_t>(pixels.size() / 8));
            REQUIRE_OK(Page_RotateRight(*inMemory, RightAngle::By90, inMemory->progress));

            const test::FileBackedPages inFiles;
            OwnedPage inFile;
            CHECK(test::LoadPage(cut, inFile) == result);
            REQUIRE(inFile->info.frame->IsWindowed());
            CHECK(test::PixelsOf(inFile->info) == pixels);
            REQUIRE_OK(Page_RotateRight(*inFile, RightAngle::By90, inFile->progress));
            CHECK(test::PixelsOf(inFile->info) == test::PixelsOf(inMemory->info));
        }
    }
}

TEST_CASE("The memory budget judges a page by its padded rows and its palette, beside its decoder's buffers")
{
    constexpr uint32_t kLimit = StorageSettings::kLeastBytes;
    constexpr uint32_t kAlignment = 4;
    constexpr uint32_t kPaletteBytes = sizeof(Palette);
    StorageSettings settings;
    settings.tempFolder = StrBufConcatW(ImgLib().storage.tempFolder.Text(), L"");
    settings.memoryLimit = kLimit;
    settings.windowBytes = kLimit / 8;
    const struct
    {
        uint32_t width;
        uint32_t height;
        uint32_t bitsPerPixel;
        bool inFile;
        uint64_t decoderBytes = 0;
    } pages[] = {
        {1, kLimit / 8, 8, false},                      // half the limit in padded rows, and the palette
        {1, kLimit / 2, 8, true},                       // packed, half the limit; padded, twice
        {4, kLimit / 4, 8, true},                       // the limit in rows, and the palette above it
        {4, kLimit / 12, 24, false},                    // just within, without a palette
        {(kLimit - kPaletteBytes) * 8, 1, 1, false},    // a row and the palette fill the limit
        {(kLimit - kPaletteBytes) * 8 + 1, 1, 1, true}, // one pixel more pads the row by a word
        {1, kLimit / 8, 8, false, kLimit / 4},          // half the limit, and a quarter beside it
        {1, kLimit / 8, 8, true, kLimit / 2},           // half beside it fits only beside a window of the page
        {1, kLimit / 8, 8, false, kLimit},              // the decoder's buffers go to a file in any case
    };
    for (const auto& page : pages)
    {
        CAPTURE(page.width);
        CAPTURE(page.height);
        CAPTURE(page.decoderBytes);
        Owned<CFrameBuffer> frame;
        REQUIRE_OK(CreatePixelStorage(settings, page.width, page.height, page.bitsPerPixel, kAlignment, frame,
                                      page.decoderBytes));
        CHECK(frame->IsWindowed() == page.inFile);
    }
}

namespace
{

uint32_t g_filesOpened = 0;

HANDLE WINAPI CountOpens(const wchar_t* path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD how,
                         DWORD attributes, HANDLE model)
{
    ++g_filesOpened;
    return test::ImportHook<decltype(CountOpens)>::original(path, access, share, security, how, attributes, model);
}

// The JPEG data as the colour of a JNG file without alpha.
test::Bytes JngAround(const test::Bytes& jpeg, uint16_t width, uint16_t height)
{
    const auto chunk = [](const char* type, const test::Bytes& data) {
        test::Bytes bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(data.size() >> shift));
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        const uint32_t crc = UpdateChunkCrc(0, ByteSpan(bytes).subspan(4));
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(crc >> shift));
        return bytes;
    };
    constexpr uint8_t kColour = 10;
    constexpr uint8_t kDepth = 8;
    constexpr uint8_t kJpegMethod = 8;
    const test::Bytes header{0,
                             0,
                             static_cast<uint8_t>(width >> 8),
                             static_cast<uint8_t>(width),
                             0,
                             0,
                             static_cast<uint8_t>(height >> 8),
                             static_cast<uint8_t>(height),
                             kColour,
                             kDepth,
                             kJpegMethod,
                             0,
                             0,
                             0,
                             0,
                             0};
    return test::Joined({kJngSignature, chunk("JHDR", header), chunk("JDAT", jpeg), chunk("IEND", {})});
}

} // namespace

TEST_CASE("A progressive JPEG whose page and buffers exceed the budget together keeps its buffers in memory")
{
    // 72 MB of pixels, and as much in the buffers of 4:2:0 beside them: together above the library's budget, which
    // the buffers alone keep within. A JNG file counts its JPEG data's buffers as well.
    constexpr uint16_t kPhotoWidth = 6000;
    constexpr uint16_t kPhotoHeight = 4000;
    constexpr uint8_t k420 = 0x22;
    constexpr uint8_t kGrey = 128;
    const test::Bytes jpeg = test::FlatProgressiveJpeg(kPhotoWidth, kPhotoHeight, k420);
    for (const test::Bytes& file : {jpeg, JngAround(jpeg, kPhotoWidth, kPhotoHeight)})
    {
        CAPTURE(file.size() == jpeg.size());
        OwnedPage page;
        {
            const test::ImportHook opens(L"kernel32", "CreateFileW", CountOpens);
            g_filesOpened = 0;
            REQUIRE_OK(test::LoadPage(file, page));
        }
        // The page's own file, made and then opened; none for the buffers.
        CHECK(g_filesOpened <= 2);
        REQUIRE(page->info.frame->IsWindowed());
        const test::Bytes pixels = test::PixelsOf(page->info);
        CHECK(std::ranges::count(pixels, kGrey) == ptrdiff_t{kPhotoWidth} * kPhotoHeight * 3);
    }
}

namespace
{

// The test program, started again to run only the case below, learns from these where to put its page and what to
// signal once the page's file is made.
constexpr wchar_t kChildFolder[] = L"QUILLET_KILLED_PAGE_FOLDER";
constexpr wchar_t kChildReady[] = L"QUILLET_KILLED_PAGE_READY";
constexpr char kChildCase[] = "A page in a file waits to be killed";

// Long enough for any parent to kill it; a parent that dies first leaves it no longer.
constexpr DWORD kChildWaitMs = 120000;

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    return GetEnvironmentVariableW(name, value, MAX_PATH) < MAX_PATH ? value : L"";
}

} // namespace

TEST_CASE("A page in a file waits to be killed")
{
    const std::wstring folder = Environment(kChildFolder);
    if (folder.empty())
        return; // run alone by the test below
    ImgLib().storage.mode = StorageMode::PreferFile;
    ImgLib().storage.tempFolder = StrBufConcatW(folder, L"\\");
    ResultCode result;
    const OwnedPage page = Page_New(kWidth, HeightOf(PixelFormat::Bgr24), PixelFormat::Bgr24, 0, &result);
    REQUIRE_OK(result);
    REQUIRE(page->info.frame->IsWindowed());
    const UniqueHandle ready(OpenEventW(EVENT_MODIFY_STATE, FALSE, Environment(kChildReady).c_str()));
    REQUIRE(SetEvent(ready.Get()));
    Sleep(kChildWaitMs);
}

TEST_CASE("The file of a page goes with its process, also when that is killed")
{
    const test::TempFolder folder;
    const std::wstring readyName = L"quillet-killed-page-" + std::to_wstring(GetCurrentProcessId());
    const UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, readyName.c_str()));
    REQUIRE(ready);
    REQUIRE(SetEnvironmentVariableW(kChildFolder, folder.Path().c_str()));
    REQUIRE(SetEnvironmentVariableW(kChildReady, readyName.c_str()));

    wchar_t program[MAX_PATH];
    REQUIRE(GetModuleFileNameW(nullptr, program, MAX_PATH) < MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" --test-case=\"" +
                               std::wstring(std::begin(kChildCase), std::end(kChildCase) - 1) + L"\"";
    STARTUPINFOW startup{.cb = sizeof(startup)};
    PROCESS_INFORMATION started{};
    const BOOL made = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                     nullptr, &startup, &started);
    SetEnvironmentVariableW(kChildFolder, nullptr);
    SetEnvironmentVariableW(kChildReady, nullptr);
    REQUIRE(made);
    CloseHandle(started.hThread);
    const UniqueHandle child(started.hProcess);

    // The child ends early only when it failed, and then there is nothing to kill.
    const HANDLE either[] = {ready.Get(), child.Get()};
    REQUIRE(WaitForMultipleObjects(2, either, FALSE, INFINITE) == WAIT_OBJECT_0);
    CHECK(test::ListFolder(folder.Path()).size() == 1);
    REQUIRE(TerminateProcess(child.Get(), 1));
    REQUIRE(WaitForSingleObject(child.Get(), INFINITE) == WAIT_OBJECT_0);
    CHECK(test::ListFolder(folder.Path()).empty());
}
