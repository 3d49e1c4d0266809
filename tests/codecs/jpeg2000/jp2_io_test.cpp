#include "codecs/jpeg2000/jp2_io.h"

#include "codecs/jpeg2000/syntax.h"
#include "tests/codecs/jpeg2000/exact_files.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"

#include <algorithm>

using namespace test;

namespace
{

struct Io : CJp2Io
{
    explicit Io(Bytes file = {}) : input(std::move(file)) {}

    static bool Move(size_t& position, size_t size, int64_t offset, SeekOrigin origin)
    {
        const uint64_t target = offset + (origin == SeekOrigin::Current ? uint64_t{position} : 0);
        if (target <= size)
            position = static_cast<size_t>(target);
        return target <= size;
    }

    uint32_t Read(MutableByteSpan buffer) override
    {
        const size_t count = std::min(buffer.size(), input.size() - readAt);
        std::copy_n(input.begin() + readAt, count, buffer.begin());
        readAt += count;
        return static_cast<uint32_t>(count);
    }

    uint32_t Write(ByteSpan data) override
    {
        if (writeAt + data.size() > room)
            return 0;
        output.resize(std::max(output.size(), writeAt + data.size()));
        std::ranges::copy(data, output.begin() + writeAt);
        writeAt += data.size();
        return static_cast<uint32_t>(data.size());
    }

    // Places the piece's bits in its row of `output`; rows are `width` pixels of `pixelBits`.
    bool WritePiece(uint32_t left, uint32_t row, uint32_t pieceWidth, ByteSpan pixels) override
    {
        const size_t rowBytes = (size_t{width} * pixelBits + 7) / 8;
        if (pixelBits == 0 || left + pieceWidth > width)
            return false;
        output.resize(std::max(output.size(), (row + 1) * rowBytes));
        for (size_t bit = 0; bit < size_t{pieceWidth} * pixelBits; ++bit)
        {
            const size_t place = row * rowBytes * 8 + size_t{left} * pixelBits + bit;
            const auto mask = static_cast<uint8_t>(0x80 >> place % 8);
            const bool set = pixels[bit / 8] & 0x80 >> bit % 8;
            output[place / 8] = static_cast<uint8_t>(set ? output[place / 8] | mask : output[place / 8] & ~mask);
        }
        ++pieces;
        return true;
    }

    bool Seek(int64_t offset, SeekOrigin origin) override { return Move(readAt, input.size(), offset, origin); }
    bool SeekOut(int64_t offset, SeekOrigin origin) override { return Move(writeAt, output.size(), offset, origin); }

    Bytes input;
    Bytes output;
    size_t readAt = 0;
    size_t writeAt = 0;
    size_t room = SIZE_MAX;
    uint32_t width = 0;     // of the rows that WritePiece places
    uint32_t pixelBits = 0; // 0 refuses pieces
    uint32_t pieces = 0;
};

constexpr size_t kHeaderBoxOffset = 32;

Bytes WithBoxBeforeHeader(const Bytes& box)
{
    Bytes file = ReadFixture("rgb8.jp2");
    file.insert(file.begin() + kHeaderBoxOffset, box.begin(), box.end());
    return file;
}

Bytes Decoded(const Bytes& file)
{
    Io io(file);
    CHECK(io.Decode() == kCodecOk);
    return io.output;
}

} // namespace

TEST_CASE("files decode to their source pixels, in the layout that the header announces")
{
    for (const std::string name : kExactFiles)
    {
        INFO(name);
        Io io(ReadFixture(name));
        CHECK(io.Identify() == (name.ends_with(".jp2") ? Jp2Format::Jp2File : Jp2Format::Codestream));
        io.readAt = 0;
        Jp2Header header;
        REQUIRE(io.ReadHeader(header) == kCodecOk);
        CHECK(header.isCodestream == name.ends_with(".j2k"));
        CHECK(io.Decode() == kCodecOk);
        CHECK(io.output == ReadFixture(name + ".rows"));
        const uint32_t rowBytes = header.Bits() == 1 ? (header.width + 7) / 8 : header.width * header.components;
        CHECK(io.output.size() == rowBytes * header.height);
    }
}

TEST_CASE("an image whose samples do not fit the library's room decodes in bands of rows, to the same pixels")
{
    // A band of one row each, or a group of one tile: sub-sampled components, palettes and channel definitions take
    // whole rows of samples, and tiles keep their places.
    for (const std::string name : kExactFiles)
    {
        INFO(name);
        Io io(ReadFixture(name));
        Jp2Header header;
        REQUIRE(io.ReadHeader(header) == kCodecOk);
        io.width = header.width;
        io.pixelBits = header.Bits() == 1 ? 1 : header.components * 8;
        CHECK(io.Decode(1) == kCodecOk);
        CHECK(io.output == ReadFixture(name + ".rows"));
    }

    // Bands in a tenth of the whole image's room hold less than the whole image; the tile's code-blocks stay.
    constexpr uint32_t kWidth = 300;
    constexpr uint32_t kHeight = 1200;
    constexpr uint64_t kWholeRoom = uint64_t{kWidth} * kHeight * 3 * sizeof(int32_t);
    Bytes pixels(kWidth * kHeight * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i / 3 % kWidth + i / (3 * kWidth) + i % 3 * 50);
    Io encoder;
    REQUIRE(encoder.Encode(Jp2Format::Codestream, kWidth, kHeight, 24, 3, pixels, 100) == kCodecOk);
    size_t peaks[2] = {};
    const uint64_t rooms[2] = {kWholeRoom, kWholeRoom / 10};
    for (size_t i = 0; i < std::size(rooms); ++i)
    {
        Io io(encoder.output);
        const HeldBytes held;
        CHECK(io.Decode(rooms[i]) == kCodecOk);
        peaks[i] = held.Peak();
        CHECK(io.output == pixels);
    }
    CHECK(peaks[1] * 3 < peaks[0] * 2);
}

// A JP2 file around a codestream of one 16-bit grey component.
Bytes Grey16Jp2(const Bytes& codestream, uint32_t width, uint32_t height)
{
    const auto box = [](const char* type, Bytes content) {
        Bytes bytes(8);
        StoreBe<uint32_t>(bytes.data(), static_cast<uint32_t>(content.size() + bytes.size()));
        std::copy_n(type, 4, bytes.begin() + 4);
        bytes.insert(bytes.end(), content.begin(), content.end());
        return bytes;
    };
    Bytes imageHeader(14);
    StoreBe<uint32_t>(&imageHeader[0], height);
    StoreBe<uint32_t>(&imageHeader[4], width);
    StoreBe<uint16_t>(&imageHeader[8], 1);
    imageHeader[10] = 16 - 1;
    imageHeader[11] = 7; // wavelet coding
    Bytes header = box("ihdr", imageHeader);
    const Bytes colour = box("colr", {1, 0, 0, 0, 0, 0, kJp2ColourGreyscale});
    header.insert(header.end(), colour.begin(), colour.end());

    Bytes file(std::begin(jp2::kSignature), std::end(jp2::kSignature));
    for (const Bytes& part : {box("ftyp", {'j', 'p', '2', ' ', 0, 0, 0, 0, 'j', 'p', '2', ' '}), box("jp2h", header),
                              box("jp2c", codestream)})
        file.insert(file.end(), part.begin(), part.end());
    return file;
}

TEST_CASE("a file that declares more tiles than the room holds is decoded a group of tiles at a time")
{
    // grey16.j2k has tiles of 16 x 16; declared with thousands of tiles more, as rows or as columns, it has no data for
    // them, and every pixel is as in a decode of the whole image, in a codestream or a JP2 file; cut short, it gives
    // the answer of the whole image.
    constexpr uint32_t kMoreTiles = 4000;
    constexpr uint32_t kTileSide = 16;
    constexpr uint64_t kRoom = 4 << 20;
    const Bytes original = ReadFixture("grey16.j2k");
    Io probe(original);
    Jp2Header header;
    REQUIRE(probe.ReadHeader(header) == kCodecOk);
    const size_t siz = std::ranges::search(original, Bytes{0xFF, 0x51}).begin() - original.begin();
    constexpr size_t kXsiz = 6;
    constexpr size_t kYsiz = 10;

    constexpr size_t kCut = 7;
    for (const auto& [tall, jp2, cut] : {std::tuple{true, false, false},
                                         {false, false, false},
                                         {true, true, false},
                                         {false, true, false},
                                         {true, false, true},
                                         {false, true, true}})
    {
        CAPTURE(tall);
        CAPTURE(jp2);
        CAPTURE(cut);
        const uint32_t width = header.width + (tall ? 0 : kMoreTiles * kTileSide);
        const uint32_t height = header.height + (tall ? kMoreTiles * kTileSide : 0);
        Bytes codestream = original;
        StoreBe<uint32_t>(&codestream[siz + kXsiz], width);
        StoreBe<uint32_t>(&codestream[siz + kYsiz], height);
        Bytes file = jp2 ? Grey16Jp2(codestream, width, height) : codestream;
        if (cut)
            file.resize(file.size() - kCut);
        Io whole(file);
        const ResultCode answer = whole.Decode();
        CHECK(answer == (cut ? kCodecInvalidFormat : kCodecOk));

        Io io(file);
        io.width = width;
        io.pixelBits = 8;
        const HeldBytes held;
        CHECK(io.Decode(kRoom) == answer);
        CHECK(held.Peak() < kRoom * 2);
        if (cut)
            continue;
        CHECK(io.output == whole.output);
        CHECK((io.pieces != 0) == !tall);
    }
}

// Takes the rows that Decode delivers and keeps none of them.
struct Drain : Io
{
    using Io::Io;
    uint32_t Write(ByteSpan data) override { return static_cast<uint32_t>(data.size()); }
};

// Grey samples of one tile, losslessly in a codestream of our own encoder.
Bytes GreyTile(uint32_t width, uint32_t height)
{
    Bytes pixels(size_t{width} * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 + i / 251);
    Io encoder;
    REQUIRE(encoder.Encode(Jp2Format::Codestream, width, height, 8, 1, pixels, CJp2Io::kLosslessRate) == kCodecOk);
    return encoder.output;
}

TEST_CASE("what the library holds to decode a picture is foretold from its main header")
{
    // Small code-blocks and precincts, layers, several tiles, and single tiles a column or a row wide, in which the
    // structures of the code-blocks outweigh the samples: the foretold bytes are what the library holds beside the
    // compressed data, within a quarter, more rather than less.
    const std::pair<std::string, Bytes> files[] = {
        {"blocks.j2k", ReadFixture("blocks.j2k")}, {"layers.j2k", ReadFixture("layers.j2k")},
        {"large.jp2", ReadFixture("large.jp2")},   {"banks.j2k", ReadFixture("banks.j2k")},
        {"1 x 16,384", GreyTile(1, 16384)},        {"16,384 x 1", GreyTile(16384, 1)},
    };
    for (const auto& [name, file] : files)
    {
        INFO(name);
        Io probe(file);
        Jp2Header header;
        REQUIRE(probe.ReadHeader(header) == kCodecOk);
        const uint64_t foretold = probe.LibraryBytes(header);
        Drain io(file);
        size_t held = 0;
        {
            const HeldBytes watch;
            REQUIRE(io.Decode() == kCodecOk);
            held = watch.Peak();
        }
        // Decode keeps the file, in a buffer grown to twice its size at the most.
        const uint64_t library = held - std::min<uint64_t>(held, 2 * file.size());
        CAPTURE(foretold);
        CAPTURE(library);
        CHECK(foretold * 5 >= library * 4);
        CHECK(foretold * 4 <= library * 5 + (64 << 10));
    }
}

TEST_CASE("a single tile whose structures the room cannot hold is refused before the library builds them")
{
    // A column or a row of 16,384 samples whose tile is declared 60,000,000 long would have the library build a
    // million code-blocks; declared 200,000 long and coded so, the structures fit, and every pixel comes as before.
    constexpr uint64_t kRoom = CJp2Io::kLeastLibraryBytes;
    constexpr uint32_t kLong = 60'000'000;
    constexpr size_t kXsiz = 6;
    constexpr size_t kXTsiz = 22;
    constexpr uint32_t kDeclaredLong = 2'000'000; // structures of some 15 MB
    constexpr size_t kLargeFileBytes = 1 << 20;
    for (const bool tall : {true, false})
    {
        CAPTURE(tall);
        Bytes file = GreyTile(tall ? 1 : 16384, tall ? 16384 : 1);
        const size_t siz = std::ranges::search(file, Bytes{0xFF, 0x51}).begin() - file.begin();
        const size_t axis = tall ? sizeof(uint32_t) : 0;
        StoreBe<uint32_t>(&file[siz + kXsiz + axis], kLong);
        StoreBe<uint32_t>(&file[siz + kXTsiz + axis], kLong);
        Io io(file);
        const HeldBytes held;
        CHECK(io.Decode(kRoom) == kCodecOutOfMemory);
        CHECK(held.Peak() < 2 * file.size() + (64 << 10));

        constexpr uint32_t kFits = 200'000;
        const Bytes fits = GreyTile(tall ? 1 : kFits, tall ? kFits : 1);
        Io whole(fits);
        REQUIRE(whole.Decode() == kCodecOk);
        Io banded(fits);
        banded.width = tall ? 1 : kFits;
        banded.pixelBits = 8;
        CHECK(banded.Decode(kRoom) == kCodecOk);
        CHECK(banded.output == whole.output);

        // A file as large as a real picture of those structures is left to the library, which holds what it must.
        Bytes large = GreyTile(tall ? 1 : 16384, tall ? 16384 : 1);
        StoreBe<uint32_t>(&large[siz + kXsiz + axis], kDeclaredLong);
        StoreBe<uint32_t>(&large[siz + kXTsiz + axis], kDeclaredLong);
        Io refused(large);
        CHECK(refused.Decode(kRoom) == kCodecOutOfMemory);
        large.resize(large.size() + kLargeFileBytes);
        Io left(large);
        CHECK(left.Decode(kRoom) != kCodecOutOfMemory);
    }
}

namespace
{

// Decodes a grey file whole and again in `room`, where its single tile goes in bands: the bands give the whole
// decode's answer and pixels, and hold no more than the room beside their rows and the file. Answers the whole's.
ResultCode DecodeInBands(const Bytes& file, uint32_t width, uint64_t room)
{
    Io whole(file);
    const ResultCode answer = whole.Decode();
    Io banded(file);
    banded.width = width;
    banded.pixelBits = 8;
    size_t held = 0;
    {
        const HeldBytes watch;
        CHECK(banded.Decode(room) == answer);
        held = watch.Peak();
    }
    CHECK(held - banded.output.size() < room + 2 * file.size());
    CHECK(banded.output == whole.output);
    return answer;
}

} // namespace

TEST_CASE("the bands of a single tile share the room with the tile's structures")
{
    // A column of 16,384 samples in a tile declared 1,000,000 rows long: its code-blocks take more than its samples,
    // and a whole decode would hold both, above the room; its bands keep within it, with the same pixels. The
    // structures are made of pointers, so that a 64-bit build's column is declared half as long to fit the room.
    constexpr uint64_t kRoom = 8 << 20;
    constexpr uint32_t kDeclared = 4'000'000 / sizeof(void*);
    constexpr size_t kYsiz = 10;
    constexpr size_t kYTsiz = 26;
    Bytes file = GreyTile(1, 16384);
    const size_t siz = std::ranges::search(file, Bytes{0xFF, 0x51}).begin() - file.begin();
    StoreBe<uint32_t>(&file[siz + kYsiz], kDeclared);
    StoreBe<uint32_t>(&file[siz + kYTsiz], kDeclared);
    // The data ends long before the declared rows; the bands answer as the whole decode does, whatever that is.
    static_cast<void>(DecodeInBands(file, 1, kRoom));
}

TEST_CASE("a single tile whose code-blocks would gather data for every band beyond the room has a decoder a band")
{
    // Eight layers of small code-blocks: a decoder that kept the tile from band to band would add eight chunks to each
    // code-block's list for every band, more than the least room; a fresh decoder for each band holds one band's.
    constexpr uint64_t kRoom = CJp2Io::kLeastLibraryBytes;
    CHECK(DecodeInBands(ReadFixture("layered_blocks.j2k"), 1000, kRoom) == kCodecOk);
}

TEST_CASE("palettes and channel definitions are applied to each group of tiles as to the whole image")
{
    // Groups of one tile in the least room: each group's file keeps the boxes, and its pieces are those of the whole.
    for (const std::string name : {"palette_tiles.jp2", "argb_tiles.jp2"})
    {
        INFO(name);
        const Bytes file = ReadFixture(name);
        Io io(file);
        Jp2Header header;
        REQUIRE(io.ReadHeader(header) == kCodecOk);
        io.width = header.width;
        io.pixelBits = header.components * 8;
        CHECK(io.Decode(1) == kCodecOk);
        CHECK(io.output == ReadFixture(name + ".rows"));
        CHECK(io.pieces != 0);
    }

    // Declared with thousands of tiles more, which have no data, a file with a palette is decoded whole, since only the
    // library knows the colour of a missing tile: where the room cannot hold the parameters that it keeps for every
    // declared tile, the file is refused before the library reads them.
    constexpr uint32_t kMoreTiles = 4000;
    constexpr uint32_t kTileSide = 8;
    constexpr size_t kXsiz = 6;
    constexpr size_t kWidth = 8; // from the image header box's type on: HEIGHT, then WIDTH
    Bytes file = ReadFixture("palette_tiles.jp2");
    Io probe(file);
    Jp2Header header;
    REQUIRE(probe.ReadHeader(header) == kCodecOk);
    const uint32_t width = header.width + kMoreTiles * kTileSide;
    const size_t imageHeader = std::ranges::search(file, Bytes{'i', 'h', 'd', 'r'}).begin() - file.begin();
    const size_t siz = std::ranges::search(file, Bytes{0xFF, 0x51}).begin() - file.begin();
    StoreBe<uint32_t>(&file[imageHeader + kWidth], width);
    StoreBe<uint32_t>(&file[siz + kXsiz], width);
    Io whole(file);
    CHECK(whole.Decode() == kCodecOk);
    Io io(file);
    const HeldBytes held;
    CHECK(io.Decode(CJp2Io::kLeastLibraryBytes) == kCodecOutOfMemory);
    CHECK(held.Peak() < 2 * file.size() + (64 << 10));
}

TEST_CASE("tiles declared far beyond the image are grouped by the samples that they hold")
{
    // tile_row.j2k is one row of tiles of 8 x 16 over an image 16 rows high, and tiles declared 2^24 rows high hold
    // the same samples. Declared thousands of tiles wider, a group holds hundreds of tiles: each group hands over a
    // piece of every row.
    constexpr uint32_t kMoreTiles = 4000;
    constexpr uint32_t kTileWidth = 8;
    constexpr uint32_t kDeclaredTileHeight = 1 << 24;
    constexpr uint64_t kRoom = 4 << 20;
    constexpr size_t kXsiz = 6;
    constexpr size_t kYTsiz = 26;
    Bytes file = ReadFixture("tile_row.j2k");
    Io probe(file);
    Jp2Header header;
    REQUIRE(probe.ReadHeader(header) == kCodecOk);
    const size_t siz = std::ranges::search(file, Bytes{0xFF, 0x51}).begin() - file.begin();
    const uint32_t width = header.width + kMoreTiles * kTileWidth;
    StoreBe<uint32_t>(&file[siz + kXsiz], width);
    StoreBe<uint32_t>(&file[siz + kYTsiz], kDeclaredTileHeight);

    Io whole(file);
    REQUIRE(whole.Decode() == kCodecOk);
    Io io(file);
    io.width = width;
    io.pixelBits = 8;
    CHECK(io.Decode(kRoom) == kCodecOk);
    CHECK(io.output == whole.output);
    const uint32_t tilesAcross = width / kTileWidth;
    CHECK(io.pieces / header.height < tilesAcross / 100);
}

TEST_CASE("the probe reports depth and colour space")
{
    const std::tuple<std::string, int, int, uint32_t> cases[] = {
        {"signed8.j2k", 1, 7, kJp2ColourGreyscale},
        {"grey12.jp2", 1, 11, kJp2ColourGreyscale},
        {"signed16.j2k", 3, 7, kJp2ColourSrgb},
        {"rgba.jp2", 4, 7, kJp2ColourSrgb},
        {"profile.jp2", 1, 7, 0},
    };
    for (const auto& [name, components, depthByte, colourSpace] : cases)
    {
        Io io(ReadFixture(name));
        Jp2Header header;
        CHECK(ProbeJpeg2000Header(io, header) == kCodecOk);
        CHECK(header.components == components);
        CHECK(header.depthByte == depthByte);
        CHECK(header.colourSpace == colourSpace);
    }
}

TEST_CASE("the probe only ever moves forward")
{
    Bytes offsetBeyondSize = ReadFixture("grey4.j2k");
    offsetBeyondSize[18] = 1;
    const std::tuple<Bytes, ResultCode, uint32_t> cases[] = {
        {WithBoxBeforeHeader({0, 0, 0, 1, 'f', 'r', 'e', 'e', 0, 0, 0, 0, 0, 0, 0, 17, 9}), kCodecOk, 35},
        {WithBoxBeforeHeader({0, 0, 0, 0, 'f', 'r', 'e', 'e'}), kCodecOk, 0},
        {WithBoxBeforeHeader({0, 0, 0, 1, 'f', 'r', 'e', 'e', 0, 0, 0, 1, 0, 0, 0, 0}), kJp2ProbeDamaged, 0},
        {WithBoxBeforeHeader({0, 0, 0, 7, 'f', 'r', 'e', 'e'}), kJp2ProbeDamaged, 0},
        {WithBoxBeforeHeader({0xFF, 0xFF, 0xFF, 0xEC, 'f', 'r', 'e', 'e'}), kJp2ProbeDamaged, 0},
        {WithBoxBeforeHeader({0, 1, 0, 0, 'f', 'r', 'e', 'e'}), kJp2ProbeDamaged, 0},
        {offsetBeyondSize, kJp2ProbeDamaged, 0},
        {{0xFF, 0x4F, 0xFF, 0x51, 0, 41}, kJp2ProbeDamaged, 0},
        {{0xFF, 0x4F, 0xFF, 0x52}, kJp2ProbeNoSiz, 0},
        {{}, kJp2ProbeNoSoc, 0},
    };
    for (const auto& [file, result, width] : cases)
    {
        Io io(file);
        Jp2Header header;
        CHECK(ProbeJpeg2000Header(io, header) == result);
        CHECK(header.width == width);
    }
}

TEST_CASE("decoding fails for truncated data, for a layout that was not announced, and when rows are refused")
{
    Io io(ReadFixture("rgb8.jp2"));
    ResultCode expected = kCodecInvalidFormat;
    SUBCASE("truncated")
    {
        io.input.resize(io.input.size() - 100);
    }
    SUBCASE("a colour palette announced as grey")
    {
        io.input = ReadFixture("palette.jp2");
        io.input[kHeaderBoxOffset + 44] = kJp2ColourGreyscale;
        expected = kCodecUnsupportedFormat;
    }
    SUBCASE("refused")
    {
        io.room = 500;
        expected = kIoWriteFault;
    }
    CHECK(io.Decode() == expected);
}

TEST_CASE("the encoder writes what opj_compress writes, with red as the first component")
{
    Io large;
    REQUIRE(large.Encode(Jp2Format::Jp2File, 70, 40, 24, 3, ReadFixture("large.jp2.rows"), 100) == kCodecOk);
    CHECK(large.output == ReadFixture("large.jp2"));

    Io pixel;
    REQUIRE(pixel.Encode(Jp2Format::Jp2File, 1, 1, 24, 3, Bytes{0, 0, 255}, 100) == kCodecOk);
    CHECK(pixel.output == ReadFixture("red_pixel.jp2"));
}

TEST_CASE("lossless encoding keeps every pixel, at any size")
{
    for (const Jp2Format format : {Jp2Format::Jp2File, Jp2Format::Codestream})
    {
        for (const auto& [width, height, components] : {std::tuple{1, 1, 3}, {3, 70, 1}, {130, 90, 3}})
        {
            const Bytes pixels = RandomBytes(width * height * components, 1);
            Io io;
            REQUIRE(io.Encode(format, width, height, components * 8, components, pixels, 100) == kCodecOk);
            CHECK(Io(io.output).Identify() == format);
            CHECK(Decoded(io.output) == pixels);
        }
    }
}

TEST_CASE("bi-level noise can be encoded")
{
    const Bytes packed = RandomBytes(32 * 256, 2);
    Bytes pixels;
    for (size_t i = 0; i < packed.size() * 8; ++i)
        pixels.push_back(packed[i / 8] >> (7 - i % 8) & 1);
    Io io;
    REQUIRE(io.Encode(Jp2Format::Jp2File, 256, 256, 1, 1, pixels, 100) == kCodecOk);
    CHECK(Decoded(io.output) == packed);
}

TEST_CASE("the rate is a percentage of the raw size")
{
    const Bytes pixels = RandomBytes(100 * 100 * 3, 3);
    Io io;
    REQUIRE(io.Encode(Jp2Format::Jp2File, 100, 100, 24, 3, pixels, 20) == kCodecOk);
    CHECK(io.output.size() == doctest::Approx(pixels.size() / 5).epsilon(0.1));

    Io tiny;
    REQUIRE(tiny.Encode(Jp2Format::Jp2File, 1, 1, 24, 3, Bytes{0, 0, 255}, 95) == kCodecOk);
    CHECK(Decoded(tiny.output) == Bytes{0, 0, 255});
}

TEST_CASE("encoding reports bad arguments and failed writes")
{
    const Bytes pixels = RandomBytes(100 * 100, 4);
    Io io;
    CHECK(io.Encode(Jp2Format::Jp2File, 100, 101, 8, 1, pixels, 100) == kCodecInvalidArgument);
    CHECK(io.Encode(Jp2Format::Jp2File, 10, 10, 16, 1, pixels, 100) == kCodecUnsupportedFormat);
    CHECK(io.Encode(Jp2Format::Jp2File, 10, 10, 8, 2, pixels, 100) == kCodecUnsupportedFormat);
    for (const size_t room : {0, 80, 9000})
    {
        Io full;
        full.room = room;
        CHECK(full.Encode(Jp2Format::Jp2File, 100, 100, 8, 1, pixels, 100) == kIoWriteFault);
    }
}

TEST_CASE("decoding reports exhausted memory")
{
    for (const std::string name : {"palette.jp2", "argb.jp2", "grey16.j2k"})
    {
        const Bytes rows = ReadFixture(name + ".rows");
        const Bytes file = ReadFixture(name);
        ForEachFailingAllocation([&] {
            Io io(file);
            const ResultCode result = io.Decode();
            CHECK((result == kCodecOk ? io.output == rows : FailingAllocation::HasFailed()));
        });
    }
}

TEST_CASE("encoding reports exhausted memory")
{
    const Bytes pixels = RandomBytes(4 * 4 * 3, 5);
    ForEachFailingAllocation([&] {
        const ResultCode result = Io().Encode(Jp2Format::Jp2File, 4, 4, 24, 3, pixels, 100);
        CHECK(result == (FailingAllocation::HasFailed() ? kCodecOutOfMemory : kCodecOk));
    });
}
