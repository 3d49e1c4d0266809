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
#include "tests/support/allocations.h"
#include "tests/support/import_hook.h"
#include "tests/support/imaging/pages.h"

#include <numeric>
#include <vector>

namespace
{

// Appends the value's bytes, lowest first.
template <std::unsigned_integral T>
void PutLe(test::Bytes& bytes, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes.push_back(static_cast<uint8_t>(value >> 8 * i));
}

// A little-endian TIFF of one strip, which follows the directory and the values that do not fit in their entries.
class TiffFile
{
public:
    static constexpr uint16_t kGrey = 1; // PhotometricInterpretation: black is zero
    static constexpr uint16_t kRgb = 2;

    TiffFile(uint32_t width, uint32_t height, uint16_t samples) : m_samples(samples)
    {
        constexpr uint16_t kBitsPerSample = 8;
        Long(256, width);  // ImageWidth
        Long(257, height); // ImageLength
        Shorts(258, std::vector<uint16_t>(samples, kBitsPerSample));
        Short(259, 1); // Compression: none
        Short(262, samples == 1 ? kGrey : kRgb);
        Short(277, samples); // SamplesPerPixel
        Long(278, height);   // RowsPerStrip: one strip
    }

    TiffFile& Orientation(uint16_t value)
    {
        Short(274, value);
        return *this;
    }

    // The strip holds `data`, and its byte count claims `declared` bytes, or just those.
    test::Bytes With(ByteSpan data, std::optional<uint32_t> declared = std::nullopt) const
    {
        constexpr uint16_t kLong = 4;
        constexpr uint32_t kDirectory = 8;
        constexpr uint32_t kEntryBytes = 12;
        constexpr uint32_t kInEntry = 4;
        std::vector<Entry> entries = m_entries;
        entries.push_back({273, kLong, {}, 0}); // StripOffsets, set below
        entries.push_back({279, kLong, {}, declared.value_or(static_cast<uint32_t>(data.size()))});
        std::ranges::sort(entries, {}, &Entry::tag);

        const auto directoryBytes = static_cast<uint32_t>(sizeof(uint16_t) + entries.size() * kEntryBytes + kInEntry);
        uint32_t outside = kDirectory + directoryBytes;
        for (const Entry& entry : entries)
            outside += entry.shorts.size() * sizeof(uint16_t) > kInEntry ? entry.shorts.size() * sizeof(uint16_t) : 0;
        const uint32_t stripOffset = outside;

        test::Bytes file = {'I', 'I', 42, 0};
        PutLe(file, kDirectory);
        PutLe(file, static_cast<uint16_t>(entries.size()));
        test::Bytes values;
        for (const Entry& entry : entries)
        {
            PutLe(file, entry.tag);
            PutLe(file, entry.type);
            const bool many = !entry.shorts.empty();
            PutLe(file, many ? static_cast<uint32_t>(entry.shorts.size()) : uint32_t{1});
            if (entry.tag == 273)
                PutLe(file, stripOffset);
            else if (many && entry.shorts.size() * sizeof(uint16_t) > kInEntry)
            {
                PutLe(file, static_cast<uint32_t>(kDirectory + directoryBytes + values.size()));
                for (const uint16_t value : entry.shorts)
                    PutLe(values, value);
            }
            else if (many)
            {
                for (const uint16_t value : entry.shorts)
                    PutLe(file, value);
                file.resize(file.size() + kInEntry - entry.shorts.size() * sizeof(uint16_t));
            }
            else
                PutLe(file, entry.value);
        }
        PutLe(file, uint32_t{0}); // no next directory
        file.insert(file.end(), values.begin(), values.end());
        REQUIRE(file.size() == stripOffset);
        file.insert(file.end(), data.begin(), data.end());
        return file;
    }

private:
    struct Entry
    {
        uint16_t tag;
        uint16_t type;
        std::vector<uint16_t> shorts; // for several values
        uint32_t value;
    };

    void Short(uint16_t tag, uint16_t value) { Shorts(tag, {value}); }
    void Shorts(uint16_t tag, std::vector<uint16_t> values)
    {
        constexpr uint16_t kShort = 3;
        std::erase_if(m_entries, [tag](const Entry& entry) { return entry.tag == tag; });
        if (values.size() == 1)
            m_entries.push_back({tag, kShort, {}, values[0]});
        else
            m_entries.push_back({tag, kShort, std::move(values), 0});
    }
    void Long(uint16_t tag, uint32_t value)
    {
        constexpr uint16_t kLong = 4;
        m_entries.push_back({tag, kLong, {}, value});
    }

    uint16_t m_samples;
    std::vector<Entry> m_entries;
};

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

struct Shape
{
    const char* name;
    test::Bytes (*file)();
    Storage storage;
    ResultCode answer;
    test::Bytes (*topRows)(); // the pixels of the first rows, as the page holds them, rows without padding
    Work most;
};

// One strip that the file cuts short leaves the rest of a tall page clear, and gives the warning that it always gave.
const Shape kShapes[] = {
    {"grey 1 x 140,000,000, one uncompressed strip of 100 bytes",
     [] { return TiffFile(1, 140'000'000, 1).With(Counting(100)); }, Storage::Library, kTiffStreamDamaged,
     [] { return Counting(100); }, {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"RGB 13,000 x 13,000, one strip of 240 bytes", [] { return TiffFile(13'000, 13'000, 3).With(Counting(240)); },
     Storage::Library, kTiffStreamDamaged, nullptr, {64, 4 * kPageWindowBytes, 4 * kPageWindowBytes}},
    {"valid RGB 600 x 900, one uncompressed strip that fills it",
     [] { return TiffFile(600, 900, 3).With(Counting(600 * 900 * 3)); }, Storage::SmallWindow, kOk,
     [] { return RgbToBgr(Counting(600 * 900 * 3)); }, {256, 4 * 600 * 900 * 3, 8 * StorageSettings::kLeastBytes}},
    {"grey 1 x 134,000,000, Orientation 3, one strip of 100 bytes",
     [] { return TiffFile(1, 134'000'000, 1).Orientation(3).With(Counting(100)); }, Storage::Library,
     kTiffStreamDamaged, nullptr, {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"valid RGB 300,000 x 1, Orientation 6",
     [] { return TiffFile(300'000, 1, 3).Orientation(6).With(Counting(900'000)); }, Storage::SmallWindow, kOk,
     [] { return RgbToBgr(Counting(900'000)); }, {256, 4 * 900'000, 8 * 900'000}},
    {"grey 1 x 200,000,000, Orientation 4, one strip of 100 bytes",
     [] { return TiffFile(1, 200'000'000, 1).Orientation(4).With(Counting(100)); }, Storage::Library,
     kTiffStreamDamaged, nullptr, {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"PNG RGB 1 x 268,000,000, eight rows of data",
     [] { return Declaring(kPngDescriptor.id, {PixelFormat::Bgr24, ImageType::Rgb8}, 1, 268'000'000); },
     Storage::Library, kFormatDamagedImage, nullptr, {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"BMP 8-bit 1 x 268,000,000 from the top, eight rows of data",
     [] { return Declaring(kFormatIdBmp, {PixelFormat::Indexed, ImageType::Indexed8}, 1, 268'000'000); },
     Storage::Library, kFormatDamagedImage, nullptr, {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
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
            // Letting the page go writes nothing more, and its file goes with it.
            work = g_work;
            work.bytesHeld = held.Peak();
        }
        CHECK(answer == shape.answer);
        CHECK(work.transfers <= shape.most.transfers);
        CHECK(work.bytesMoved <= shape.most.bytesMoved);
        CHECK(work.bytesHeld <= shape.most.bytesHeld);
        MESSAGE(std::string(shape.name), ": ", work.transfers, " transfers, ", work.bytesMoved / kMiB, " MiB moved, ",
                work.bytesHeld / kMiB, " MiB held");
        REQUIRE(page);
        if (shape.topRows)
        {
            const test::Bytes expected = shape.topRows();
            const test::Bytes top = TopRowsOf(page->info, expected.size());
            CHECK(test::Bytes(top.begin(), top.begin() + static_cast<ptrdiff_t>(expected.size())) == expected);
        }
    }
}
