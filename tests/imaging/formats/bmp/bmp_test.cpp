/*
 * Builds bitmap files in memory and checks what the reader, the row decoder and the writer do with
 * them. BmpFile joins a header, tables and pixel bytes; the result is loaded into a page, whose
 * pixels are compared with bytes worked out by hand or with DecodedByGdi, which gives Windows' own
 * reading of the same file. Expected pixels are listed top row first, while a positive height
 * stores the bottom row first, so data and expectation often run in opposite order. The writer's
 * test saves a page and compares both readings of what it saved.
 */
#include "foundation/windows/gdi.h"
#include "imaging/formats/bmp/bmp_reader.h"
#include "imaging/formats/standard/results.h"
#include "imaging/page/storage.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/streams.h"

#include <string>

using enum DibCompression;
using test::Bytes;

namespace
{

// A negative height means that the rows are stored top first. Fields not set here keep their
// defaults, and BmpFile needs biSize to be at least the size of this structure.
BitmapInfoHeader Header(int32_t width, int32_t height, uint16_t bitCount, DibCompression compression = None)
{
    return {.biWidth = width, .biHeight = height, .biBitCount = bitCount, .biCompression = ToUnderlying(compression)};
}

// The offset of the pixels is left 0, so that the reader must work it out.
Bytes BmpFile(const BitmapInfoHeader& header, ByteSpan tables, const Bytes& pixels)
{
    const BmpFileHeader file;
    // A header that claims to be longer than the structure is filled up with zeros, so that the
    // tables still start where biSize says: a biSize of 64 adds 24 bytes after the usual 40.
    const Bytes longerHeader(header.biSize - sizeof(header));
    Bytes bytes;
    for (const ByteSpan part : {BytesOf(file), BytesOf(header), ByteSpan(longerHeader), tables, ByteSpan(pixels)})
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// What GDI makes of the same file, as opaque Bgra32 pixels.
Bytes DecodedByGdi(const Bytes& file)
{
    // The offset comes from the reader's own header check, since files from BmpFile do not state
    // it. The height must be positive, as it serves below as a count of rows and is negated for
    // the target.
    const BmpHeader header = Bmp_CheckHeader(*test::MakeStream(file));
    Bytes info(file.begin() + sizeof(BmpFileHeader), file.end());
    // GDI needs the size of the data for run-length bitmaps, and BmpFile leaves it unset. The copy
    // in info is changed, not the file under test.
    reinterpret_cast<BitmapInfoHeader*>(info.data())->biSizeImage = file.size() - header.PixelOffset();

    // The negative height makes GDI lay the rows out top first, the order in which the page's
    // pixels are compared.
    const BitmapInfoHeader target = Header(header.info.biWidth, -header.info.biHeight, 32);
    void* bits = nullptr;
    const UniqueBitmap bitmap(
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&target), DIB_RGB_COLORS, &bits, nullptr, 0));
    // SetDIBits returns the number of rows it set, so 0 fails the test here instead of comparing
    // an empty bitmap.
    REQUIRE(SetDIBits(ClientDc().Get(), bitmap.Get(), 0, header.info.biHeight, &file[header.PixelOffset()],
                      reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS));
    // The bits belong to the bitmap and go when it is destroyed, so they are copied out first.
    // Rows of 32-bit pixels have no padding, which makes the size simply width x height x 4.
    Bytes pixels(static_cast<uint8_t*>(bits), static_cast<uint8_t*>(bits) + target.biWidth * -target.biHeight * 4);
    // GDI does not supply an alpha in the fourth byte, so it is set to opaque to match what the
    // reader gives.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = kOpaque;
    return pixels;
}

// Drops the result code of the load; tests that care about a warning call the LoadPage that
// returns it.
Bytes PixelsIn(const Bytes& file)
{
    return test::PixelsOf(test::LoadPage(file)->info);
}

// The fixed seed gives the same colours on each run. Files with 4-bit runs take the first 64
// bytes, which are 16 entries of 4 bytes.
const Bytes kPalette = test::RandomBytes(sizeof(Palette), 5);

// The page holds 24-bit noise, and the properties tell the writer which type and compression to
// produce. Nine columns make a 4-bit row end in the middle of a byte, so padding and half bytes
// are exercised.
OwnedPage PageToWrite(ImageType type, uint32_t compression)
{
    OwnedPage page = test::NoisePage(9, 4, PixelFormat::Bgr24);
    REQUIRE(PropList_SetAll(page->info.properties, {{kPropImageType, type}, {kPropCompression, compression}}));
    return page;
}

// A page row many times as wide as the window of a page in a file, so that a row held whole shows in the bytes held.
constexpr uint32_t kWideRowBytes = 8 * StorageSettings::kLeastBytes;

// Takes the depth of the page, not of the file. The five extra columns keep a row from ending on a
// round boundary: at 1 bit per pixel it ends five bits into a byte.
int32_t WideColumns(uint32_t pageBits)
{
    constexpr uint32_t kPastWholeBytes = 5;
    return static_cast<int32_t>(kWideRowBytes * 8 / pageBits + kPastWholeBytes);
}

// Rows of noise for a bitmap of `rows` rows of this width, whose last row is cut `short` bytes short.
Bytes StoredRows(int32_t width, uint32_t bitCount, uint32_t rows, size_t cut = 0)
{
    // Stored rows are padded by the stride, so a 24-bit row of one pixel takes 4 bytes. The cut
    // must not exceed the whole, or the unsigned size would wrap. The depth doubles as the seed of
    // the noise.
    const auto stride = static_cast<size_t>(DibStride(static_cast<uint32_t>(width), bitCount));
    return test::RandomBytes(stride * rows - cut, bitCount);
}

// Runs and a stretch that cross from one piece of a row into the next, a delta that moves right and one that moves
// up, over three rows; with RLE4 the stretch is of nibbles.
Bytes RunsAcrossPieces(DibCompression compression)
{
    constexpr uint8_t kRun = 254;
    constexpr uint32_t kPieceColumns = StorageSettings::kLeastBytes; // of an 8-bit page
    // An escape 0 and a count of 9, then the literal pixels. Nine bytes, or the five bytes that
    // hold nine nibbles, are an odd number, so a zero follows to keep the data on an even
    // boundary.
    const Bytes stretch =
        compression == Rle8 ? Bytes{0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0} : Bytes{0, 9, 0x12, 0x34, 0x56, 0x78, 0x90, 0};
    Bytes runs;
    // Fills a row from column 0 with runs of 254 and stops at the last multiple of 254 that is not
    // past the end. The values go from 1 to 250, never 0, so that a run differs from pixels left
    // untouched.
    const auto runTo = [&](uint32_t end) {
        for (uint32_t x = 0; x + kRun <= end; x += kRun)
            runs.insert(runs.end(), {kRun, static_cast<uint8_t>(x / kRun % 250 + 1)});
    };
    // The stretch of nine starts where these runs stop. It crosses into the next piece only if
    // that column is at most eight short of the boundary, so kRun and this margin must be changed
    // together.
    runTo(kPieceColumns - 4);
    runs.insert(runs.end(), stretch.begin(), stretch.end());
    // Moves 200 columns right in the same row, draws one more run there and ends the row.
    runs.insert(runs.end(), {0, 2, 200, 0, kRun, 0xEE, 0, 0});
    runTo(2 * kPieceColumns + kRun);
    // Moves 250 columns right and one row up without ending the row first, so the stretch lands in
    // the third row at a column that carries on from the second. The closing 0, 1 ends the bitmap.
    runs.insert(runs.end(), {0, 2, 250, 1});
    runs.insert(runs.end(), stretch.begin(), stretch.end());
    runs.insert(runs.end(), {0, 1});
    return runs;
}

} // namespace

TEST_CASE("A row wider than the page's window is read a piece at a time, into the pixels that it gives whole")
{
    const Bytes runs8 = RunsAcrossPieces(Rle8);
    const Bytes runs4 = RunsAcrossPieces(Rle4);
    // The first set has fields of 5, 6 and 5 bits. Each of the second has 10 bits, more than a
    // channel of the page holds, and must be scaled down.
    const DibMasks masks565{0xF800, 0x07E0, 0x001F};
    const DibMasks oddMasks{0x3FF00000, 0x000FFC00, 0x000003FF};
    struct Wide
    {
        const char* name;
        Bytes file;
        ResultCode answer;
    };
    // WideColumns gets the depth of the page and StoredRows that of the file: 4-bit data goes into
    // an 8-bit page and 16-bit data into a 24-bit one. Mixing them up would give rows of another
    // width than intended.
    const Wide wides[] = {
        {"1 bit", BmpFile(Header(WideColumns(1), 3, 1), kPalette, StoredRows(WideColumns(1), 1, 3)), kOk},
        {"4 bits", BmpFile(Header(WideColumns(8), 3, 4), kPalette, StoredRows(WideColumns(8), 4, 3)), kOk},
        {"8 bits", BmpFile(Header(WideColumns(8), 3, 8), kPalette, StoredRows(WideColumns(8), 8, 3)), kOk},
        {"8 bits, cut inside a piece",
         BmpFile(Header(WideColumns(8), 3, 8), kPalette, StoredRows(WideColumns(8), 8, 3, 70'000)),
         kFormatDamagedImage},
        {"8 bits from the top", BmpFile(Header(WideColumns(8), -3, 8), kPalette, StoredRows(WideColumns(8), 8, 3)),
         kOk},
        {"16 bits", BmpFile(Header(WideColumns(24), 3, 16), {}, StoredRows(WideColumns(24), 16, 3)), kOk},
        {"16 bits, 5-6-5",
         BmpFile(Header(WideColumns(24), 3, 16, BitFields), BytesOf(masks565), StoredRows(WideColumns(24), 16, 3)),
         kOk},
        {"24 bits", BmpFile(Header(WideColumns(24), 3, 24), {}, StoredRows(WideColumns(24), 24, 3)), kOk},
        {"32 bits", BmpFile(Header(WideColumns(32), 3, 32), {}, StoredRows(WideColumns(32), 32, 3)), kOk},
        {"32 bits of 10-bit fields",
         BmpFile(Header(WideColumns(32), 3, 32, BitFields), BytesOf(oddMasks), StoredRows(WideColumns(32), 32, 3)),
         kOk},
        {"RLE8", BmpFile(Header(WideColumns(8), 3, 8, Rle8), kPalette, runs8), kOk},
        {"RLE8, cut inside a piece",
         BmpFile(Header(WideColumns(8), 3, 8, Rle8), kPalette, Bytes(runs8.begin(), runs8.begin() + 600)),
         kFormatDamagedImage},
        {"RLE4", BmpFile(Header(WideColumns(8), 3, 4, Rle4), ByteSpan(kPalette).first(64), runs4), kOk},
    };
    for (const Wide& wide : wides)
    {
        CAPTURE(std::string(wide.name));
        test::CheckReadInPieces(wide.file, wide.answer, kWideRowBytes);
    }
}

TEST_CASE("16-bit and RLE4 data decode as GDI decodes them")
{
    // Five 16-bit pixels take 10 bytes, padded to 12, for three rows.
    const Bytes words = test::RandomBytes(12 * 3, 1);
    // First row: a run of three gives 1, 2, 1, then five literals 3 to 7 in three bytes and a
    // padding byte. Second row: literals 8, 9, A in two bytes, which need no padding, then a run
    // of five gives B, C, B, C, B. Each row has its eight pixels.
    const Bytes runs = {3, 0x12, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 0, 3, 0x89, 0xA0, 5, 0xBC, 0, 0, 0, 1};
    for (const Bytes& file : {BmpFile(Header(5, 3, 16), {}, words),
                              BmpFile(Header(5, 3, 16, BitFields), BytesOf(DibMasks{0xF800, 0x07E0, 0x001F}), words),
                              BmpFile(Header(8, 2, 4, Rle4), ByteSpan(kPalette).first(64), runs)})
    {
        // GDI widens a channel by repeating its bits, and we by scaling it.
        const auto near1 = [](uint8_t a, uint8_t b) { return std::abs(a - b) <= 1; };
        // A 5-bit 3 becomes 24 when its bits are repeated and 24.7 when scaled by 255/31, so the
        // two may differ by one after rounding.
        CHECK(std::ranges::equal(test::BgraOf(test::LoadPage(file)->info), DecodedByGdi(file), near1));
    }
}

TEST_CASE("Runs are cut at the row's end, and may skip pixels and rows")
{
    const BitmapInfoHeader header = Header(4, 3, 8, Rle8);
    // The run of nine fills the four columns of the bottom row and loses the rest. After the row's
    // end, the delta goes two right and one up, so the 7 lands in the top row's third column. The
    // run after the end of the bitmap is ignored.
    CHECK(PixelsIn(BmpFile(header, kPalette, {9, 1, 0, 0, 0, 2, 2, 1, 1, 7, 0, 1, 1, 8})) ==
          Bytes{0, 0, 7, 0, 0, 0, 0, 0, 1, 1, 1, 1});
    // A delta of 200 rows leaves the bitmap of three, and nothing after it may be drawn, row ends
    // or not.
    CHECK(PixelsIn(BmpFile(header, kPalette, {0, 2, 0, 200, 4, 1, 0, 0, 0, 0, 4, 2})) == Bytes(12));
    // Four literals are announced and two are there: these two are kept and the rest stays 0.
    CHECK(PixelsIn(BmpFile(header, kPalette, {0, 4, 5, 6})) == Bytes{0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 0, 0});
}

TEST_CASE("Pixel data that ends early gives what there is with a warning, and 32 bits are opaque throughout")
{
    OwnedPage page;
    // The stride is 4, so the first four bytes are the bottom row with its padding. The top row
    // has two of its three bytes, and the third reads as 0.
    CHECK(test::LoadPage(BmpFile(Header(1, 2, 24), {}, {1, 2, 3, 0, 4, 5}), page) == kFormatDamagedImage);
    CHECK(test::PixelsOf(page->info) == Bytes{4, 5, 0, 1, 2, 3});
    // The stored fourth byte, 4, is not taken as alpha, and the row that has no data is opaque
    // black, not transparent.
    CHECK(test::LoadPage(BmpFile(Header(1, -2, 32), {}, {1, 2, 3, 4}), page) == kFormatDamagedImage);
    CHECK(test::PixelsOf(page->info) == Bytes{1, 2, 3, 255, 0, 0, 0, 255});
    // Only the last row's padding byte is missing here, which costs no pixel and earns no warning.
    CHECK(test::LoadPage(BmpFile(Header(1, 2, 24), {}, {1, 2, 3, 0, 4, 5, 6}), page) == kOk);

    // Runs may stop after the last row's pixels, or at the end of the bitmap, wherever that is.
    const std::pair<Bytes, ResultCode> runs[] = {{{2, 7, 0, 0, 2, 8}, kOk},
                                                 {{2, 7, 0, 1}, kOk},
                                                 {{2, 7, 0, 0, 1, 8}, kFormatDamagedImage},
                                                 {{2, 7, 0, 0, 0, 3, 8}, kFormatDamagedImage},
                                                 {{2, 7, 0}, kFormatDamagedImage}};
    // The third case lacks one pixel of the last row, the fourth announces three literals and has
    // one, and the fifth stops halfway through an escape.
    for (const auto& [data, expected] : runs)
        CHECK(test::LoadPage(BmpFile(Header(2, 2, 8, Rle8), kPalette, data), page) == expected);
}

TEST_CASE("Rows stored top first are left for the page's operations to flip, also where the data ends early")
{
    // The first file has 8 of its 12 bytes and the second 20 of its 24, so both end before the
    // last row is complete.
    for (const Bytes& file : {BmpFile(Header(2, -3, 8), kPalette, Bytes(8)), BmpFile(Header(2, -3, 32), {}, Bytes(20))})
    {
        CImageFile reader;
        // The page must stay undecoded, because the coder is called directly below to see the
        // operations before anything carries them out. Storage must be there first, as the coder
        // writes into it.
        REQUIRE_OK(ImgFile_OpenStream(reader, test::MakeStream(file), OpenFlags::LeaveUndecoded));
        CImagePage& page = *reader.pages[0];
        REQUIRE_OK(Page_EnsureStorage(page));
        PageOpList ops;
        ProgressRecord progress{};
        CHECK(reader.coder->readPage(reader.handle, 0, *reader.stream, page.info, ops, progress) ==
              kFormatDamagedImage);
        // The flip must be queued even though the read ends with a warning; without it the damaged
        // picture would come out upside down.
        REQUIRE(ops.Count() == 1);
        CHECK(ops[0].code == PageOpCode::FlipRows);
    }
}

TEST_CASE("Masks that are empty, wide or have gaps stay within a byte")
{
    const Bytes file =
        BmpFile(Header(1, 1, 32, BitFields), BytesOf(DibMasks{0, 0x3FF00000, 0x80000001}), Bytes(4, 0xFF));
    // With all bits set in the pixel, the empty red mask gives 0, and the 10-bit green and the
    // blue with a gap of 30 bits both give 255 without spilling over.
    CHECK(PixelsIn(file) == Bytes{255, 255, 0, 255});
}

TEST_CASE("The palette and the pixels are found behind every kind of header")
{
    BitmapInfoHeader header = Header(8, 1, 1);
    header.biSize = 64;
    // A 1-bit bitmap has two colours, so the count of 1000 must be cut to 2, or the palette would
    // be read on into the pixels.
    header.biClrUsed = 1000;
    Bytes file = BmpFile(header, Bytes{1, 2, 3, 0, 4, 5, 6, 0}, {0xA5, 0, 0, 0, 0x5A, 0, 0, 0});
    const OwnedPage page = test::LoadPage(file);
    CHECK(page->info.palette[1] == RgbQuad{4, 5, 6});
    CHECK(page->info.header.biClrUsed == 2);
    CHECK(PropList_GetInt(page->info.properties, kPropHeaderType) == 2u);

    // An offset inside the colour table cuts it short; one inside the header, or past the file, is rubbish.
    const uint32_t pixels = file.size() - 8;
    // With the pixels at 86 and the table at 78, offset 82 leaves one whole entry and reads the 4
    // as pixels, and 79 leaves none and reads the 2. The fourth offset is past the file but its
    // lower 16 bits are right, and they are used. For 999 and 20 the offset is worked out from the
    // header.
    const std::tuple<uint32_t, uint8_t, uint32_t> offsets[] = {{pixels - 4, 0x04, 1}, {pixels - 7, 0x02, 0},
                                                               {pixels + 4, 0x5A, 2}, {0x70000 + pixels + 4, 0x5A, 2},
                                                               {999, 0xA5, 2},        {20, 0xA5, 2}};
    for (const auto& [offset, expected, entries] : offsets)
    {
        std::ranges::copy(BytesOf(BmpFileHeader{.bfSize = pixels + 8, .bfOffBits = offset}), file.begin());
        const OwnedPage shifted = test::LoadPage(file);
        CHECK(test::PixelsOf(shifted->info) == Bytes{expected});
        CHECK(shifted->info.header.biClrUsed == entries);
        // The first entry past the count must be clear, so that colours cut off by the offset do
        // not linger.
        CHECK(shifted->info.palette[entries] == RgbQuad{});
    }
}

TEST_CASE("Headers that cannot be decoded are refused")
{
    const Bytes embedded = BmpFile(Header(1, 1, 0, Png), {}, Bytes(40));
    PageInfo info;
    CHECK(CBmpReader().Bmp_GetPageInfo(0, *test::MakeStream(embedded), info) == kBmpUnsupported);
    // Runs of 4 bits contradict a depth of 8, so the probe may not be sure of the file, but does
    // not rule it out.
    CHECK(Bmp_Probe(*test::MakeStream(BmpFile(Header(1, 1, 8, Rle4), {}, {}))) == ProbeVerdict::Possible);

    OwnedPage page;
    // A negative width has no meaning, INT32_MIN cannot be negated to a count of rows, and
    // INT32_MAX pixels of 4 bytes overflow a 32-bit row size.
    for (const BitmapInfoHeader& header : {Header(-1, 1, 24), Header(1, INT32_MIN, 24), Header(INT32_MAX, 1, 32)})
        CHECK(test::LoadPage(BmpFile(header, {}, Bytes(40)), page) == kImgInvalidFileFormat);
    // A full table of 256 entries would put the pixels at 1078, far past the end of this 63-byte
    // file.
    CHECK(test::LoadPage(BmpFile(Header(1, 1, 8), Bytes(9), {}), page) == kIoInvalidSeekPosition);
}

TEST_CASE("Reading a bitmap can be cancelled")
{
    CImageFile reader;
    reader.progressCallback = test::CancellingProgress().callback;
    // The data is complete, 300 rows of 300 bytes, so only the callback can stop the read.
    CHECK(ImgFile_OpenMemory(&reader, BmpFile(Header(300, 300, 8), kPalette, Bytes(90000))) == kBmpAborted);
}

TEST_CASE("The progress of a read runs on through the page's operations, and never back")
{
    std::vector<uint32_t> positions;
    CImageFile reader;
    reader.progressUser = &positions;
    // The lambda captures nothing, as it serves as a plain callback; the vector reaches it through
    // the user pointer. Begin is left out, so the order checked is that of the other reports.
    reader.progressCallback = [](ProgressKind kind, uint32_t value, void* user) {
        if (kind != ProgressKind::Begin)
            static_cast<std::vector<uint32_t>*>(user)->push_back(value);
        return true;
    };
    // The negative height queues a flip after the read, so progress has to carry on from one stage
    // into the next.
    REQUIRE_OK(ImgFile_OpenMemory(&reader, BmpFile(Header(600, -600, 8), kPalette, Bytes(200000))));
    REQUIRE(positions.size() > 4);
    CHECK(std::ranges::is_sorted(positions));
    CHECK(positions[positions.size() - 2] == 10000);
}

TEST_CASE("Rows that are stored top first are expanded with the caller's alpha")
{
    const Palette palette{RgbQuad{1, 2, 3}, RgbQuad{4, 5, 6}};
    // The negative stride says that the rows are stored top first. The first row's high nibble
    // picks entry 1 and the second's entry 0, and the alpha of 9 replaces whatever the palette
    // holds.
    const DibLayout layout{
        .bitCount = 4, .width = 1, .rows = 2, .stride = -4, .expandWithAlpha = 9, .palette = &palette};
    const OwnedPage page = Page_New(1, 2, PixelFormat::Bgra32, 0);
    const Bytes rows{0x10, 0, 0, 0, 0, 0, 0, 0};
    CHECK(DecodeDibPixels(layout, *test::MakeStream(rows), *page->info.frame, page->progress) == kOk);
    CHECK(test::PixelsOf(page->info) == Bytes{4, 5, 6, 9, 1, 2, 3, 9});
    // The decoder does not turn 24-bit rows into a 32-bit page for this layout, and says so with a
    // code of its own.
    CHECK(DecodeDibPixels({24, 1, 2, 4}, *test::MakeStream(rows), *page->info.frame, page->progress) == kDibNotDecoded);
}

TEST_CASE("The writer refuses what it does not offer, and passes failures on")
{
    CHECK(test::SavePage(*PageToWrite(ImageType::Gray8, 1), kFormatIdBmp, *test::MakeStream()) == kBmpBadImageType);
    CHECK(test::SavePage(*PageToWrite(ImageType::Indexed8, 5), kFormatIdBmp, *test::MakeStream()) ==
          kBmpBadCompression);

    for (const uint32_t compression : {kCompressionNone, kCompressionRunLength})
    {
        const OwnedPage page = PageToWrite(ImageType::Indexed4, compression);
        const Owned<CMemStream> whole = test::MakeStream();
        REQUIRE_OK(test::SavePage(*page, kFormatIdBmp, *whole));
        const Bytes file = test::ContentsOf(*whole);
        CHECK(test::BgraOf(test::LoadPage(file)->info) == DecodedByGdi(file));
        // The last row is closed by 0, 0 and the bitmap by 0, 1, both of them present.
        if (compression == kCompressionRunLength)
            CHECK(Bytes(file.end() - 4, file.end()) == Bytes{0, 0, 0, 1});

        // Each budget is less than the file needs, so a save that succeeded would have hidden a
        // failed write. Steps of 7 make the failure fall in the headers, the palette and the
        // pixels in turn.
        for (int64_t budget = 0; budget < whole->GetSize(); budget += 7)
        {
            test::FailingStream stream(budget);
            CHECK(Failed(test::SavePage(*page, kFormatIdBmp, stream)));
        }
    }
}
