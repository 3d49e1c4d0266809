// Small files that declare pictures of every shape, and the most work that each may cost to decode: what its page and
// passes do must follow the bytes that the file holds, not the rows that it declares. Work is counted, not timed.
#include "codecs/jbig2/coding/generic_coding.h"
#include "codecs/jpeg2000/jp2_io.h"
#include "foundation/windows/win32.h"
#include "imaging/formats/bmp/bmp_format.h"
#include "imaging/formats/bmp/bmp_header.h"
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/results.h"
#include "imaging/formats/tiff/results.h"
#include "imaging/formats/tiff/tags.h"
#include "imaging/formats/tiff/tiff_keys.h"
#include "imaging/properties/keys.h"
#include "imaging/registry/img_lib.h"
#include "tests/codecs/jpeg/jpeg_bytes.h"
#include "tests/support/allocations.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/imaging/png_file.h"
#include "tests/support/imaging/tiff_file.h"
#include "tests/support/import_hook.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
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
    test::SetPngHeaderField(file, test::PngHeaderField::Height, height);
    return file;
}

// A PNG that our own writer makes of a row of `width` pixels, with a "tRNS" chunk, whose header then declares
// `declaredWidth`.
test::Bytes WidePaletteWithTransparency(uint32_t width, uint32_t declaredWidth)
{
    const OwnedPage page = test::NoisePage(width, 1, PixelFormat::Indexed);
    PropList_Set(page->info.properties, kPropImageType, ImageType::Indexed4);
    test::Bytes file = test::SavePage(*page, kPngDescriptor.id);
    const uint8_t alphas[] = {0, 128, 200};
    test::InsertPngChunk(file, "tRNS", alphas);
    test::SetPngHeaderField(file, test::PngHeaderField::Width, declaredWidth);
    return file;
}

// Written by our own writer from a page of noise, whose pixels the file gives back exactly.
template <uint32_t Width, uint32_t Height, PixelFormat Format>
test::Bytes NoisePng(ImageType type, bool interlaced = false)
{
    const OwnedPage page = test::NoisePage(Width, Height, Format);
    PropList_Set(page->info.properties, kPropImageType, type);
    if (interlaced)
        PropList_Set(page->info.properties, kPropInterlaced, 1);
    return test::SavePage(*page, kPngDescriptor.id);
}

template <uint32_t Width, uint32_t Height, PixelFormat Format>
test::Bytes NoisePixels()
{
    return test::PixelsOf(test::NoisePage(Width, Height, Format)->info);
}

void AppendBe32(test::Bytes& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

constexpr uint8_t kJbigEscape = 0xFF;
constexpr uint8_t kJbigStripeEnd = 0x02; // SDNORM
constexpr uint8_t kJbigAtMove = 0x06;

// A white JBIG picture of any shape, as the reference encoder codes it: one stripe, typical prediction on, and a
// stripe's data that is only its end marker, after `atMoves` markers that move the adaptive pixel nowhere.
test::Bytes WhiteJbig(uint32_t width, uint32_t height, uint32_t atMoves = 0)
{
    constexpr uint8_t kOnePlane = 1;
    constexpr uint8_t kAtShift = 8;
    constexpr uint8_t kOrder = 0x03;   // ILEAVE, SMID
    constexpr uint8_t kOptions = 0x1C; // TPBON, TPDON, DPON
    test::Bytes file{0, 0, kOnePlane, 0};
    for (const uint32_t field : {width, height, height})
        AppendBe32(file, field);
    file.insert(file.end(), {kAtShift, 0, kOrder, kOptions});
    for (uint32_t line = 0; line < atMoves; ++line)
    {
        file.insert(file.end(), {kJbigEscape, kJbigAtMove});
        AppendBe32(file, line);
        file.insert(file.end(), {0, 0});
    }
    file.insert(file.end(), {kJbigEscape, kJbigStripeEnd});
    return file;
}

enum class Jbig2Coding
{
    Mmr,     // in white, each row is one bit
    Typical, // arithmetic, template 0, with typical prediction: in white, each row is one decision
};

// A white JBIG2 page drawn by immediate generic regions across it: one that covers it, or stripes of `stripeRows`
// when that is not 0, which then also give the page its height.
test::Bytes WhiteJbig2(uint32_t width, uint32_t height, Jbig2Coding coding = Jbig2Coding::Mmr, uint32_t stripeRows = 0)
{
    constexpr uint8_t kSequential = 1;
    constexpr uint8_t kPageInformation = 48;
    constexpr uint8_t kImmediateGeneric = 38;
    constexpr uint8_t kEndOfPage = 49;
    constexpr uint8_t kEndOfStripe = 50;
    constexpr uint8_t kMmr = 1;
    constexpr uint16_t kStriped = 0x8000;
    test::Bytes file(kJbig2FileId.begin(), kJbig2FileId.end());
    file.push_back(kSequential);
    AppendBe32(file, 1);
    uint32_t number = 0;
    const auto segment = [&](uint8_t type, const test::Bytes& data) {
        AppendBe32(file, ++number);
        file.insert(file.end(), {type, 0, 1});
        AppendBe32(file, static_cast<uint32_t>(data.size()));
        file.insert(file.end(), data.begin(), data.end());
    };
    test::Bytes page;
    for (const uint32_t field : {width, stripeRows != 0 ? UINT32_MAX : height, 0u, 0u})
        AppendBe32(page, field);
    const auto striping = static_cast<uint16_t>(stripeRows != 0 ? kStriped | stripeRows : 0);
    page.insert(page.end(), {0, static_cast<uint8_t>(striping >> 8), static_cast<uint8_t>(striping)});
    segment(kPageInformation, page);

    const uint32_t rowsEach = stripeRows != 0 ? stripeRows : height;
    for (uint32_t top = 0; top < height; top += rowsEach)
    {
        const uint32_t rows = std::min(rowsEach, height - top);
        test::Bytes region;
        for (const uint32_t field : {width, rows, 0u, top})
            AppendBe32(region, field);
        if (coding == Jbig2Coding::Mmr)
        {
            region.insert(region.end(), {0, kMmr});
            region.insert(region.end(), (rows + 7) / 8, 0xFF);
        }
        else
        {
            jbig2::CJbig2GenericParams params;
            params.typicalPrediction = true;
            jbig2::CJbig2Bitmap white;
            REQUIRE_OK(white.Create({width, rows}));
            ByteBuffer coded;
            REQUIRE_OK(jbig2::EncodeGeneric(params, coded, white));
            constexpr uint8_t kTypicalPrediction = 8;
            region.insert(region.end(), {0, kTypicalPrediction});
            for (const jbig2::AtPixel& pixel : params.AtPixels())
                region.insert(region.end(), {static_cast<uint8_t>(pixel.x), static_cast<uint8_t>(pixel.y)});
            region.insert(region.end(), coded.begin(), coded.end());
        }
        segment(kImmediateGeneric, region);
        if (stripeRows != 0)
        {
            test::Bytes end;
            AppendBe32(end, top + rows - 1);
            segment(kEndOfStripe, end);
        }
    }
    segment(kEndOfPage, {});
    return file;
}

// A bitmap of a few bytes of pixels that declares `width` by `height`, negative for rows from the top, with a colour
// table of black up to 8 bits.
test::Bytes BmpDeclaring(int32_t width, int32_t height, uint16_t bitCount, DibCompression compression,
                         const test::Bytes& pixels)
{
    const BitmapInfoHeader header{
        .biWidth = width, .biHeight = height, .biBitCount = bitCount, .biCompression = ToUnderlying(compression)};
    const test::Bytes colours(bitCount <= 8 ? sizeof(RgbQuad) << bitCount : 0);
    test::Bytes file;
    for (const ByteSpan part : {BytesOf(BmpFileHeader{}), BytesOf(header), ByteSpan(colours), ByteSpan(pixels)})
        file.insert(file.end(), part.begin(), part.end());
    return file;
}

// The first pixels of a 32-bit page that the data of 25 pixels reached: those, then black, and every alpha opaque.
test::Bytes Opaque(test::Bytes pixels)
{
    constexpr size_t kBytesReached = 25 * 4;
    std::fill(pixels.begin() + static_cast<ptrdiff_t>(std::min(pixels.size(), kBytesReached)), pixels.end(), 0);
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

// RLE8 runs of the longest kind over the first `columns` of a row, then the end of the bitmap.
test::Bytes LongRuns(uint32_t columns)
{
    constexpr uint8_t kLongestRun = 255;
    test::Bytes runs;
    for (uint32_t x = 0; x + kLongestRun <= columns; x += kLongestRun)
        runs.insert(runs.end(), {kLongestRun, static_cast<uint8_t>(x / kLongestRun)});
    runs.insert(runs.end(), {0, ToUnderlying(RleEscape::EndOfBitmap)});
    return runs;
}

// One run of a pixel on each of `rows` rows, each ended by its end of line.
test::Bytes RowsOfOneRun(uint32_t rows)
{
    test::Bytes runs;
    for (uint32_t y = 0; y < rows; ++y)
        runs.insert(runs.end(), {1, static_cast<uint8_t>(y), 0, ToUnderlying(RleEscape::EndOfLine)});
    return runs;
}

test::Bytes PnmDeclaring(std::string_view magic, uint32_t width, uint32_t height, const test::Bytes& samples)
{
    const std::string header = std::string(magic) + "\n" + std::to_string(width) + " " + std::to_string(height) +
                               (magic == "P4" ? "\n" : "\n255\n");
    test::Bytes file(header.begin(), header.end());
    file.insert(file.end(), samples.begin(), samples.end());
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

// PNG rows wider than the window move through it in pieces: the page's rows, and the samples of each row that has one
// below it in its pass, which wait in a file for that row, written once and read once.
// 300,000 x 3 of grey of 16 bits: 300,000 bytes a page row, 600,000 a stored row.
constexpr Work kMostGrey16Work{96, 3 * 300'000 + 2 * 2 * 600'000, 8 * StorageSettings::kLeastBytes};
// 150,000 x 9 of grey and alpha of 16 bits, interlaced: 300,000 bytes a page row and at most 600,000 a stored row. The
// seven passes store 19 page rows between them, each read and written once, and 12 of those have a row below.
constexpr Work kMostInterlacedWork{640, 2 * 19 * 300'000 + 2 * 12 * 600'000, 8 * StorageSettings::kLeastBytes};

// Rows wider than the window are read a piece at a time in every coding and layout: each piece carries on from the one
// before, and what the data does not reach stays clear.
constexpr uint32_t kWideRgb = 300'000;
constexpr uint32_t kWideBits = 4'000'000;
constexpr uint32_t kWideNibbles = 1'000'000;
constexpr uint32_t kTileOverhang = 16;
constexpr uint16_t kPredictorDifferences = 2;
constexpr uint16_t kOneBit = 1;
constexpr uint16_t kFourBits = 4;
const uint8_t kFirstRgb[] = {10, 20, 30};

// Two rows of a tile that stands out of the picture, whose columns beyond it the second row must not start with.
test::Bytes OverhangingTile()
{
    return Counting(size_t{kWideRgb + kTileOverhang} * 3 * 2);
}

test::Bytes OverhangingPixels()
{
    const test::Bytes tile = OverhangingTile();
    const size_t stored = size_t{kWideRgb + kTileOverhang} * 3;
    test::Bytes pixels(tile.begin(), tile.begin() + kWideRgb * 3);
    pixels.insert(pixels.end(), tile.begin() + static_cast<ptrdiff_t>(stored),
                  tile.begin() + static_cast<ptrdiff_t>(stored + kWideRgb * 3));
    return RgbToBgr(pixels);
}

// A tile row wider than a row may be held beside the page, whose page in memory would lock it whole.
constexpr uint32_t kTiledColumns = 34'000'000;

test::Bytes OverhangingRow()
{
    return Counting(size_t{kTiledColumns} + kTileOverhang);
}

// Every pixel but the first differs from the one before by one in each sample.
test::Bytes RisingDifferences()
{
    test::Bytes bytes(size_t{kWideRgb} * 3, 1);
    std::ranges::copy(kFirstRgb, bytes.begin());
    return bytes;
}

test::Bytes RisingPixels()
{
    test::Bytes pixels(size_t{kWideRgb} * 3);
    for (size_t x = 0; x < kWideRgb; ++x)
        for (size_t c = 0; c < 3; ++c)
            pixels[x * 3 + 2 - c] = static_cast<uint8_t>(kFirstRgb[c] + x);
    return pixels;
}

// Red rises, green falls and blue steps, each in a plane of its own.
std::vector<test::Bytes> RgbPlanes()
{
    std::vector<test::Bytes> planes(3, test::Bytes(kWideRgb));
    for (size_t x = 0; x < kWideRgb; ++x)
    {
        planes[0][x] = static_cast<uint8_t>(x);
        planes[1][x] = static_cast<uint8_t>(~x);
        planes[2][x] = static_cast<uint8_t>(x / 1000);
    }
    return planes;
}

test::Bytes PlanarPixels()
{
    const std::vector<test::Bytes> planes = RgbPlanes();
    test::Bytes pixels(size_t{kWideRgb} * 3);
    for (size_t x = 0; x < kWideRgb; ++x)
        for (size_t c = 0; c < 3; ++c)
            pixels[x * 3 + 2 - c] = planes[c][x];
    return pixels;
}

// Repeats of 100 bytes and literals of 3, which pieces and the row's end cut anywhere.
constexpr size_t kRepeatBytes = 100;
const uint8_t kLiteral[] = {0x01, 0x7E, 0x80};

test::Bytes PackBitsRow()
{
    test::Bytes packets;
    for (size_t bytes = 0; bytes < kWideBits / 8; bytes += kRepeatBytes + std::size(kLiteral))
    {
        packets.insert(packets.end(), {static_cast<uint8_t>(257 - kRepeatBytes), 0xAA, std::size(kLiteral) - 1});
        packets.insert(packets.end(), std::begin(kLiteral), std::end(kLiteral));
    }
    return packets;
}

test::Bytes PackBitsPixels()
{
    test::Bytes row;
    while (row.size() < kWideBits / 8)
    {
        row.insert(row.end(), kRepeatBytes, 0xAA);
        row.insert(row.end(), std::begin(kLiteral), std::end(kLiteral));
    }
    row.resize(kWideBits / 8);
    return row;
}

// Stripes of black on white, which our own writer codes in Group 4.
test::Bytes StripedBits()
{
    test::Bytes row(kWideBits / 8);
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = (i / 3000) % 3 == 0 ? 0xFF : 0x00;
    return row;
}

// Group 4's horizontal mode (001) again and again, each time with a white run of 2 (0111) and a black one of 3 (10),
// until the data ends in the middle of a row.
test::Bytes Group4Runs(size_t bytes)
{
    const std::string_view code = "001011110";
    test::Bytes data(bytes);
    for (size_t bit = 0; bit < bytes * 8; ++bit)
        data[bit / 8] |= static_cast<uint8_t>((code[bit % code.size()] == '1') << (7 - bit % 8));
    return data;
}

template <TiffCompression kCompression>
test::Bytes FaxStripes()
{
    const OwnedPage page = test::MakePage(kWideBits, 1, PixelFormat::Mono, StripedBits());
    PropList_Set(page->info.properties, kPropImageType, static_cast<uint32_t>(ImageType::BlackWhite));
    PropList_Set(page->info.properties, kPropCompression, static_cast<uint32_t>(kCompression));
    PropList_Set(page->info.properties, kPropPhotometric, TiffFile::kGrey);
    return test::SavePage(*page, kFormatIdTiff);
}

// ThunderScan's raw code sets a pixel, and its run code repeats it; each group is 41 pixels of one grey, which the page
// spreads over the whole byte.
constexpr uint8_t kThunderRaw = 0xC0;
constexpr uint8_t kThunderRun = 40;
constexpr uint32_t kThunderGroup = kThunderRun + 1;

test::Bytes ThunderScanRow()
{
    test::Bytes codes;
    for (uint32_t x = 0; x < kWideNibbles; x += kThunderGroup)
        codes.insert(codes.end(), {static_cast<uint8_t>(kThunderRaw | (x / kThunderGroup) % 16), kThunderRun});
    return codes;
}

test::Bytes ThunderScanPixels()
{
    test::Bytes pixels(kWideNibbles);
    for (uint32_t x = 0; x < kWideNibbles; ++x)
        pixels[x] = static_cast<uint8_t>((x / kThunderGroup) % 16 * 0x11);
    return pixels;
}

// Pairs of indices, the second one less than the first.
test::Bytes PaletteNibbles()
{
    test::Bytes pairs(kWideNibbles / 2);
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = static_cast<uint8_t>((i % 16) << 4 | (i + 15) % 16);
    return pairs;
}

test::Bytes PaletteIndices()
{
    test::Bytes indices;
    for (const uint8_t pair : PaletteNibbles())
        indices.insert(indices.end(), {static_cast<uint8_t>(pair >> 4), static_cast<uint8_t>(pair & 0x0F)});
    return indices;
}

std::vector<uint16_t> GreyColourMap()
{
    std::vector<uint16_t> map;
    for (uint32_t colour = 0; colour < 3; ++colour)
        for (uint32_t i = 0; i < 16; ++i)
            map.push_back(static_cast<uint16_t>(i * 0x1111));
    return map;
}

// A JPEG 2000 codestream that our own writer makes, losslessly, of one tile of grey noise, whose main header then
// declares `across` x `down` such tiles: the library would keep structures for every tile it declares.
constexpr uint32_t kJpeg2000TileSide = 64;
constexpr uint32_t kJpeg2000Tiles = 60'000;
// The library decodes a group of tiles at a time in the least room that the page's decoder gives it; a wide row reaches
// the page a group's piece at a time.
constexpr uint64_t kMostJpeg2000Held = 2 * CJp2Io::kLeastLibraryBytes;

test::Bytes Jpeg2000Declaring(uint32_t width, uint32_t height, uint32_t across, uint32_t down)
{
    constexpr size_t kImageSize = 6; // Xsiz and Ysiz, from the SIZ marker on
    const OwnedPage page = test::NoisePage(width, height, PixelFormat::Gray);
    PropList_SetAll(page->info.properties, {
                                               {kPropImageType, ImageType::Gray8},
                                               {kPropJpeg2000Format, 1},
                                               {kPropCompressionLevel, 100},
                                           });
    test::Bytes file = test::SavePage(*page, kJp2kDescriptor.id);
    const size_t siz = std::ranges::search(file, test::Bytes{0xFF, 0x51}).begin() - file.begin();
    StoreBe<uint32_t>(&file[siz + kImageSize], width * across);
    StoreBe<uint32_t>(&file[siz + kImageSize + sizeof(uint32_t)], height * down);
    return file;
}

// The same, of one tile `width` x `height` whose tile and image are declared `declaredWidth` x `declaredHeight`: the
// library would build the code-blocks of the whole declared tile before decoding any of it.
test::Bytes Jpeg2000TileDeclaring(uint32_t width, uint32_t height, uint32_t declaredWidth, uint32_t declaredHeight)
{
    constexpr size_t kTileSize = 22; // XTsiz and YTsiz, from the SIZ marker on
    test::Bytes file = Jpeg2000Declaring(width, height, 1, 1);
    const size_t siz = std::ranges::search(file, test::Bytes{0xFF, 0x51}).begin() - file.begin();
    for (const size_t field : {size_t{6}, kTileSize})
    {
        StoreBe<uint32_t>(&file[siz + field], declaredWidth);
        StoreBe<uint32_t>(&file[siz + field + sizeof(uint32_t)], declaredHeight);
    }
    return file;
}

// JBIG's decoder of whole pictures holds its picture, once, and hands it to the page a band or a piece of a row at a
// time; a JBIG picture of one plane and one layer goes to the page a line at a time, and its decoder keeps the last
// three lines. The JBIG2 decoder hands on the rows of a page drawn by generic regions across it as it decodes them,
// and holds a band of them. A page's row of one pixel takes four bytes.
constexpr uint32_t kTallRows = 2'000'000;
constexpr uint64_t kTallPageBytes = uint64_t{4} * kTallRows;
constexpr size_t kTopRows = 16; // of a tall picture of one column, whose pixels are compared
constexpr uint32_t kStripedColumns = 4000;
constexpr uint32_t kStripedRows = 65536;
constexpr uint32_t kStripeRows = 4096;
constexpr uint64_t kStripedRowBytes = kStripedColumns / 8;
constexpr uint64_t kStripedPageBytes = kStripedRowBytes * kStripedRows;
constexpr Work kMostStripedWork{kStripedPageBytes / StorageSettings::kLeastBytes + 8, 2 * kStripedPageBytes,
                                kStripedPageBytes / 16};
constexpr uint32_t kWideColumns = 8'000'000;
constexpr uint64_t kWideRowBytes = kWideColumns / 8;
// A row wider than the window reaches the page a piece of the window at a time, each piece one transfer. Beside its
// picture, JBIG's decoder of whole pictures keeps one of half its size.
constexpr uint32_t kWidePieces = kWideRowBytes / StorageSettings::kLeastBytes + 1;
// A window of rows of one pixel, each padded to four bytes, in the page and as much in the band that the lock holds;
// beside them the line decoder keeps bytes.
constexpr uint64_t kTallLineWork = 2 * 4 * StorageSettings::kLeastBytes + StorageSettings::kLeastBytes / 4;
// jbig-kit's line decoder takes one ATMOVE marker in a stripe, and a second sends the picture to the other decoder.
constexpr uint32_t kAtMovesOfTheWholeDecoder = 2;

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
    {"valid grey 1 x 2,000,000, Orientation 2: a column is its own mirror image",
     [] { return TiffFile(1, kTallRows, 1).Orientation(2).With(Counting(kTallRows)); },
     Storage::SmallWindow,
     kOk,
     [] { return Counting(16); },
     {64, kTallPageBytes, 8 * StorageSettings::kLeastBytes}},
    {"valid grey 1 x 2,000,000, Orientation 4: its rows stored bottom up as they are read, not moved after",
     [] { return TiffFile(1, kTallRows, 1).Orientation(4).With(Counting(kTallRows)); },
     Storage::SmallWindow,
     kOk,
     [] {
         const test::Bytes rows = Counting(kTallRows);
         return test::Bytes(rows.rbegin(), rows.rbegin() + kTopRows);
     },
     {64, kTallPageBytes, 8 * StorageSettings::kLeastBytes}},
    {"valid grey 1 x 2,000,000, Orientation 5: its rows flipped, then turned into one row",
     [] { return TiffFile(1, kTallRows, 1).Orientation(5).With(Counting(kTallRows)); },
     Storage::SmallWindow,
     kOk,
     [] { return Counting(kTallRows); },
     {320, 8 * kTallPageBytes, 16 * StorageSettings::kLeastBytes}},
    {"PNG RGB 1 x 268,000,000, eight rows of data",
     [] {
         return Declaring(kPngDescriptor.id, {PixelFormat::Bgr24, ImageType::Rgb8}, 1, 268'000'000);
     },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"PNG palette of 4 bits with transparency, 60,000,000 x 1, a row of 1,000 pixels of data",
     [] { return WidePaletteWithTransparency(1'000, 60'000'000); },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"valid PNG grey 1 x 2,000,000",
     [] { return NoisePng<1, kTallRows, PixelFormat::Gray>(ImageType::Gray8); },
     Storage::SmallWindow,
     kOk,
     NoisePixels<1, kTallRows, PixelFormat::Gray>,
     {64, kTallPageBytes, 8 * StorageSettings::kLeastBytes}},
    {"valid PNG grey of 16 bits, 300,000 x 3",
     [] { return NoisePng<300'000, 3, PixelFormat::Gray>(ImageType::Gray16); }, Storage::SmallWindow, kOk,
     NoisePixels<300'000, 3, PixelFormat::Gray>, kMostGrey16Work},
    {"valid PNG grey and alpha of 16 bits, 150,000 x 9, interlaced",
     [] { return NoisePng<150'000, 9, PixelFormat::GrayAlpha>(ImageType::GrayAlpha16, true); }, Storage::SmallWindow,
     kOk, NoisePixels<150'000, 9, PixelFormat::GrayAlpha>, kMostInterlacedWork},
    {"BMP 8-bit 1 x 268,000,000 from the top, eight rows of data",
     [] {
         return Declaring(kFormatIdBmp, {PixelFormat::Indexed, ImageType::Indexed8}, 1, 268'000'000);
     },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"valid RGB 300,000 x 1, predictor 2",
     [] { return TiffFile(kWideRgb, 1, 3).Predictor(kPredictorDifferences).With(RisingDifferences()); },
     Storage::SmallWindow,
     kOk,
     RisingPixels,
     {256, 4 * kWideRgb * 3, 8 * StorageSettings::kLeastBytes}},
    {"valid RGB 300,000 x 2 in a tile of 300,016 columns",
     [] { return TiffFile(kWideRgb, 2, 3).TileWidth(kWideRgb + kTileOverhang).With(OverhangingTile()); },
     Storage::SmallWindow,
     kOk,
     OverhangingPixels,
     {256, 4 * 2 * kWideRgb * 3, 8 * StorageSettings::kLeastBytes}},
    {"valid grey 34,000,000 x 1 in a tile of 34,000,016 columns, its page in memory and its row held in pieces",
     [] { return TiffFile(kTiledColumns, 1, 1).TileWidth(kTiledColumns + kTileOverhang).With(OverhangingRow()); },
     Storage::Library,
     kOk,
     [] { return Counting(kTiledColumns); },
     {0, 0, kTiledColumns + 8 * kMiB}},
    {"valid planar RGB 300,000 x 1",
     [] { return TiffFile(kWideRgb, 1, 3).Planar().WithStrips(RgbPlanes()); },
     Storage::SmallWindow,
     kOk,
     PlanarPixels,
     {256, 4 * kWideRgb * 3, 8 * StorageSettings::kLeastBytes}},
    {"valid 1-bit 4,000,000 x 1, PackBits",
     [] {
         return TiffFile(kWideBits, 1, 1)
             .BitsPerSample(kOneBit)
             .Compression(static_cast<uint16_t>(TiffCompression::PackBits))
             .With(PackBitsRow());
     },
     Storage::SmallWindow,
     kOk,
     PackBitsPixels,
     {256, 4 * kWideBits / 8, 8 * StorageSettings::kLeastBytes}},
    {"valid 1-bit 4,000,000 x 1, Group 4",
     FaxStripes<TiffCompression::Group4>,
     Storage::SmallWindow,
     kOk,
     StripedBits,
     {256, 4 * kWideBits / 8, 8 * StorageSettings::kLeastBytes}},
    {"valid 1-bit 4,000,000 x 1, Group 3",
     FaxStripes<TiffCompression::Group3>,
     Storage::SmallWindow,
     kOk,
     StripedBits,
     {256, 4 * kWideBits / 8, 8 * StorageSettings::kLeastBytes}},
    {"valid 1-bit 4,000,000 x 1, modified Huffman",
     FaxStripes<TiffCompression::FaxRle>,
     Storage::SmallWindow,
     kOk,
     StripedBits,
     {256, 4 * kWideBits / 8, 8 * StorageSettings::kLeastBytes}},
    {"valid 4-bit 1,000,000 x 1, ThunderScan",
     [] {
         return TiffFile(kWideNibbles, 1, 1)
             .BitsPerSample(kFourBits)
             .Compression(static_cast<uint16_t>(TiffCompression::ThunderScan))
             .With(ThunderScanRow());
     },
     Storage::SmallWindow,
     kOk,
     ThunderScanPixels,
     {256, 4 * kWideNibbles, 8 * StorageSettings::kLeastBytes}},
    {"valid 4-bit palette 1,000,000 x 1",
     [] {
         return TiffFile(kWideNibbles, 1, 1)
             .BitsPerSample(kFourBits)
             .Photometric(TiffFile::kPalette)
             .ColourMap(GreyColourMap())
             .With(PaletteNibbles());
     },
     Storage::SmallWindow,
     kOk,
     PaletteIndices,
     {256, 4 * kWideNibbles, 8 * StorageSettings::kLeastBytes}},
    {"RGB 60,000,000 x 1, predictor 2, one strip of 240 bytes",
     [] { return TiffFile(60'000'000, 1, 3).Predictor(kPredictorDifferences).With(Counting(240), 180'000'000); },
     Storage::Library,
     kTiffStreamDamaged,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"planar RGB 60,000,000 x 1, strips of 240 bytes",
     [] {
         return TiffFile(60'000'000, 1, 3).Planar().WithStrips({Counting(240), Counting(240), Counting(240)});
     },
     Storage::Library,
     kTiffStreamDamaged,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"1-bit 2,000,000,000 x 1, Group 4 of 100 bytes",
     [] {
         return TiffFile(2'000'000'000, 1, 1)
             .BitsPerSample(kOneBit)
             .Compression(static_cast<uint16_t>(TiffCompression::Group4))
             .With(Group4Runs(100));
     },
     Storage::Library,
     kTiffStreamDamaged,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"1-bit 2,000,000,000 x 1, PackBits of 100 bytes",
     [] {
         return TiffFile(2'000'000'000, 1, 1)
             .BitsPerSample(kOneBit)
             .Compression(static_cast<uint16_t>(TiffCompression::PackBits))
             .With(Counting(100));
     },
     Storage::Library,
     kTiffStreamDamaged,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"4-bit palette 300,000,000 x 1, one strip of 240 bytes",
     [] {
         return TiffFile(300'000'000, 1, 1)
             .BitsPerSample(kFourBits)
             .Photometric(TiffFile::kPalette)
             .ColourMap(GreyColourMap())
             .With(Counting(240), 150'000'000);
     },
     Storage::Library,
     kTiffStreamDamaged,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    // Its rows are stored as byte planes, so they can only be had whole, and this one would take 280 MB.
    {"SGI LogL 140,000,000 x 1, one strip of 240 bytes",
     [] {
         return TiffFile(140'000'000, 1, 1)
             .BitsPerSample(16)
             .Photometric(static_cast<uint16_t>(TiffPhotometric::LogL))
             .Compression(static_cast<uint16_t>(TiffCompression::SgiLog))
             .With(Counting(240), 280'000'000);
     },
     Storage::Library,
     kTiffOutOfMemory,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"BMP 8-bit 200,000,000 x 1, 1,000 bytes of data",
     [] { return BmpDeclaring(200'000'000, 1, 8, DibCompression::None, Counting(1000)); },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"BMP 24-bit 60,000,000 x 1 from the top, 1,200 bytes of data",
     [] { return BmpDeclaring(60'000'000, -1, 24, DibCompression::None, Counting(1200)); },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"valid BMP RLE8 150,000,000 x 1, runs over two windows of it",
     [] { return BmpDeclaring(150'000'000, 1, 8, DibCompression::Rle8, LongRuns(8'500'000)); },
     Storage::Library,
     kOk,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"BMP 8-bit 1 x 268,000,000 from the bottom, eight rows of data",
     [] { return BmpDeclaring(1, 268'000'000, 8, DibCompression::None, Counting(32)); },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"BMP 32-bit 1 x 60,000,000 from the bottom, 25 rows of data",
     [] { return BmpDeclaring(1, 60'000'000, 32, DibCompression::None, Counting(100)); },
     Storage::Library,
     kFormatDamagedImage,
     [] { return Opaque(test::Bytes(64)); },
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"BMP 32-bit 1 x 60,000,000 from the top, 25 rows of data",
     [] { return BmpDeclaring(1, -60'000'000, 32, DibCompression::None, Counting(100)); },
     Storage::Library,
     kFormatDamagedImage,
     [] { return Opaque(Counting(128)); },
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"BMP RLE8 1 x 268,000,000 from the bottom, 250 rows of runs",
     [] { return BmpDeclaring(1, 268'000'000, 8, DibCompression::Rle8, RowsOfOneRun(250)); },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"BMP RLE8 1 x 268,000,000 from the top, 250 rows of runs",
     [] { return BmpDeclaring(1, -268'000'000, 8, DibCompression::Rle8, RowsOfOneRun(250)); },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"PGM 200,000,000 x 1, 1,000 samples",
     [] { return PnmDeclaring("P5", 200'000'000, 1, Counting(1000)); },
     Storage::Library,
     kFormatDamagedImage,
     nullptr,
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"PGM 1 x 200,000,000, 1,000 samples",
     [] { return PnmDeclaring("P5", 1, 200'000'000, Counting(1000)); },
     Storage::Library,
     kFormatDamagedImage,
     [] { return Counting(1000); },
     {64, 8 * kPageWindowBytes, 8 * kPageWindowBytes}},
    {"progressive JPEG 4:2:0, 2,047 x 2,047, cut short",
     [] { return test::FlatProgressiveJpeg(kJpegSide, kJpegSide, k420, kCutScanBytes); }, Storage::SmallWindow, kOk,
     FlatGreyRow, kMostJpegWork},
    {"progressive JPEG 4:4:4, 2,047 x 2,047, cut short",
     [] { return test::FlatProgressiveJpeg(kJpegSide, kJpegSide, k444, kCutScanBytes); }, Storage::SmallWindow, kOk,
     FlatGreyRow, kMostJpegWork},
    {"progressive JPEG 4:4:4, 2,047 x 2,047, a scan of DC and one of AC for each component, each cut short",
     [] { return test::FlatProgressiveJpeg(kJpegSide, kJpegSide, k444, kCutScanBytes, true); }, Storage::SmallWindow,
     kOk, FlatGreyRow, kMostJpegWork},
    {"valid progressive JPEG 4:2:0, 2,047 x 2,047",
     [] { return test::FlatProgressiveJpeg(kJpegSide, kJpegSide, k420); }, Storage::SmallWindow, kOk, FlatGreyRow,
     kMostJpegWork},
    {"JPEG 2000 codestream 1 x 3,840,000 in 60,000 tiles of 1 x 64, the first one coded",
     [] { return Jpeg2000Declaring(1, kJpeg2000TileSide, 1, kJpeg2000Tiles); },
     Storage::SmallWindow,
     kCodecOk,
     NoisePixels<1, kJpeg2000TileSide, PixelFormat::Gray>,
     {16, StorageSettings::kLeastBytes, kMostJpeg2000Held}},
    {"JPEG 2000 codestream 3,840,000 x 1 in 60,000 tiles of 64 x 1, the first one coded",
     [] { return Jpeg2000Declaring(kJpeg2000TileSide, 1, kJpeg2000Tiles, 1); },
     Storage::SmallWindow,
     kCodecOk,
     NoisePixels<kJpeg2000TileSide, 1, PixelFormat::Gray>,
     {256, 2 * kJpeg2000Tiles* kJpeg2000TileSide, kMostJpeg2000Held}},
    {"JPEG 2000 codestream 1 x 4,096 in one tile declared 1 x 60,000,000",
     [] { return Jpeg2000TileDeclaring(1, 4096, 1, 60'000'000); },
     Storage::SmallWindow,
     kCodecOutOfMemory,
     nullptr,
     {16, StorageSettings::kLeastBytes, kMostJpeg2000Held}},
    {"JPEG 2000 codestream 4,096 x 1 in one tile declared 60,000,000 x 1",
     [] { return Jpeg2000TileDeclaring(4096, 1, 60'000'000, 1); },
     Storage::SmallWindow,
     kCodecOutOfMemory,
     nullptr,
     {16, StorageSettings::kLeastBytes, kMostJpeg2000Held}},
    {"JBIG 1 x 2,000,000, white",
     [] { return WhiteJbig(1, kTallRows); },
     Storage::SmallWindow,
     kOk,
     [] { return test::Bytes(16, 0); },
     {64, 2 * kTallPageBytes, kTallLineWork}},
    {"JBIG 1 x 2,000,000, white, two ATMOVE markers in its stripe",
     [] { return WhiteJbig(1, kTallRows, kAtMovesOfTheWholeDecoder); },
     Storage::SmallWindow,
     kOk,
     [] { return test::Bytes(16, 0); },
     {64, 2 * kTallPageBytes, kTallRows * 3 / 2 + 32 * StorageSettings::kLeastBytes}},
    {"JBIG 8,000,000 x 2, white",
     [] { return WhiteJbig(kWideColumns, 2); },
     Storage::SmallWindow,
     kOk,
     [] { return test::Bytes(2 * kWideRowBytes, 0); },
     {2 * kWidePieces, 2 * 2 * kWideRowBytes, 2 * kWideRowBytes + kWideRowBytes * 3 / 4}},
    {"JBIG 8,000,000 x 3, white",
     [] { return WhiteJbig(kWideColumns, 3); },
     Storage::SmallWindow,
     kOk,
     [] { return test::Bytes(3 * kWideRowBytes, 0); },
     {3 * kWidePieces, 2 * 3 * kWideRowBytes, 3 * kWideRowBytes + 4 * StorageSettings::kLeastBytes}},
    {"JBIG2 1 x 2,000,000, white",
     [] { return WhiteJbig2(1, kTallRows); },
     Storage::SmallWindow,
     kOk,
     [] { return test::Bytes(16, 0xFF); },
     {64, 2 * kTallPageBytes, kTallPageBytes / 3}},
    {"JBIG2 1 x 2,000,000, white, arithmetic with typical prediction",
     [] { return WhiteJbig2(1, kTallRows, Jbig2Coding::Typical); },
     Storage::SmallWindow,
     kOk,
     [] { return test::Bytes(16, 0xFF); },
     {64, 2 * kTallPageBytes, kTallPageBytes / 3}},
    {"JBIG2 4,000 x 65,536 in stripes of 4,096 rows that give its height, white",
     [] { return WhiteJbig2(kStripedColumns, kStripedRows, Jbig2Coding::Mmr, kStripeRows); }, Storage::SmallWindow, kOk,
     [] { return test::Bytes(3 * kStripedRowBytes, 0xFF); }, kMostStripedWork},
    {"JBIG2 4,000 x 65,536 in stripes of 4,096 rows that give its height, white, arithmetic with typical prediction",
     [] { return WhiteJbig2(kStripedColumns, kStripedRows, Jbig2Coding::Typical, kStripeRows); }, Storage::SmallWindow,
     kOk, [] { return test::Bytes(3 * kStripedRowBytes, 0xFF); }, kMostStripedWork},
    {"JBIG2 8,000,000 x 3, white",
     [] { return WhiteJbig2(kWideColumns, 3); },
     Storage::SmallWindow,
     kOk,
     [] { return test::Bytes(3 * kWideRowBytes, 0xFF); },
     {3 * kWidePieces, 2 * 3 * kWideRowBytes, 3 * kWideRowBytes + 4 * StorageSettings::kLeastBytes}},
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
        if (Failed(shape.answer))
            continue;
        REQUIRE(page);
        if (shape.topRows)
        {
            const test::Bytes expected = shape.topRows();
            const test::Bytes top = TopRowsOf(page->info, expected.size());
            CHECK(test::Bytes(top.begin(), top.begin() + static_cast<ptrdiff_t>(expected.size())) == expected);
        }
    }
}
