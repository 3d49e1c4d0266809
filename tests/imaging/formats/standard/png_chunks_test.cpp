/*
 * Builds tiny PNG files chunk by chunk in memory and checks what the reader makes of their texts,
 * colours, gamma, resolution, damage and bad headers. Header and Deflated make the chunk data, and
 * Png puts the signature before the chunks and the end chunk after them. It keeps the given order
 * and checks nothing, so a test can also build a file that breaks the format's rules.
 */
#include "imaging/formats/standard/png/chunk_stream.h"
#include "imaging/formats/standard/png/chunk_writer.h"
#include "imaging/formats/standard/results.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/streams.h"

#include <zlib.h>

using namespace std::string_literals;
using enum ChunkType;

namespace
{

struct Chunk
{
    ChunkType type;
    std::string data;
};

Chunk Header(char depth, char colourType, char height = 1)
{
    // The s suffix keeps the zeros inside the literals, and starting from a string appends each
    // char as a raw byte. 7 + 3 + 3 bytes make the 13 of an IHDR.
    return {Ihdr, "\0\0\0\1\0\0\0"s + height + depth + colourType + "\0\0\0"s};
}

std::string Deflated(const std::string& data, int level = Z_BEST_SPEED)
{
    uLongf size = compressBound(data.size());
    std::string deflated(size, '\0');
    // The size goes in as the room in the buffer and comes out as the bytes used, hence the cut
    // below.
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, AsBytes(data).data(), data.size(), level);
    return deflated.substr(0, size);
}

// Enough for one pixel of any type.
const Chunk kZeros{Idat, Deflated(std::string(9, '\0'))};

test::Bytes Png(const std::vector<Chunk>& chunks)
{
    const auto stream = test::MakeStream();
    REQUIRE_OK(stream->WriteBytes(kPngSignature));
    for (const Chunk& chunk : chunks)
        REQUIRE_OK(WriteChunk(*stream, chunk.type, AsBytes(chunk.data)));
    REQUIRE_OK(WriteChunk(*stream, Iend));
    return test::ContentsOf(*stream);
}

std::wstring TextOf(const OwnedPage& page, PropKey key)
{
    const CStrBufW* text = PropList_GetText(page->info.properties, key);
    return text ? text->Text() : L"none";
}

} // namespace

TEST_CASE("Texts are gathered under their keywords")
{
    // Keywords match whatever their case, and an unknown one goes to the other text. Left out are
    // a text that starts with a tab, a keyword of 80 characters where PNG allows 79, compression
    // method 1, and a text after the image data.
    const OwnedPage page = test::LoadPage(Png({
        Header(8, 0),
        {Text, "comment\0a"s},
        {Text, "Comment\0b"s},
        {Text, "Foo\0bar"s},
        {Text, "Author\0\xC9mile"s},
        {Text, "Source\0\tdropped"s},
        {Text, std::string(80, 'k') + "\0dropped"s},
        {Ztxt, "Title\0\0"s + Deflated(std::string(3000, 't'))},
        {Ztxt, "URL\0\1"s + Deflated("dropped")},
        kZeros,
        {Text, "Warning\0unread"s},
    }));
    CHECK(TextOf(page, kPropComment) == L"ab"s);
    CHECK(TextOf(page, kPropOtherText) == L"bar"s);
    CHECK(TextOf(page, kPropAuthor) == L"\u00C9mile"s);
    CHECK(TextOf(page, kPropTitle) == std::wstring(3000, L't'));
    for (const PropKey key : {kPropSource, kPropUrl, kPropWarning})
        CHECK(TextOf(page, key) == L"none"s);
}

TEST_CASE("Transparent and background colours are scaled by the bit depth")
{
    const struct
    {
        Chunk header;
        std::string sample;
        // Red is the lowest byte. The 2-bit sample 1 becomes 1 x 255 / 3 = 85, or 0x55. Five bytes
        // are too few for three 16-bit samples, so they give no colour.
        Colour transparent;
        Colour background;
    } cases[] = {
        {Header(2, 0), "\0\1"s, 0x555555, 0x555555},           {Header(16, 0), "\x80\x80"s, 0x808080, 0x808080},
        {Header(8, 2), "\0\xFF\0\2\0\3"s, 0x0302FF, 0x0302FF}, {Header(8, 2), "\0\xFF\0\2\0"s, kNoColour, kNoColour},
        {Header(8, 4), "\0\7"s, kNoColour, 0x070707},          {Header(1, 3), "\1"s, kNoColour, 0x060504},
    };
    for (const auto& [header, sample, transparent, background] : cases)
    {
        const OwnedPage page =
            test::LoadPage(Png({header, {Plte, "\1\2\3\4\5\6"}, {Trns, sample}, {Bkgd, sample}, kZeros}));
        CHECK(page->info.transparent == transparent);
        CHECK(page->info.background == background);
        // Each file has a PLTE chunk, which must not replace the grey scale of a grey page.
        CHECK((!IsGray(page->info.format) || page->info.palette[1] == GrayEntry(1)));
    }
}

TEST_CASE("Gamma is applied unless it is not positive, and only metres give a resolution")
{
    const Chunk gray{Idat, Deflated("\0\x40"s)};
    const OwnedPage linear =
        test::LoadPage(Png({Header(8, 0), {Gama, "\0\1\x86\xA0"s}, {Phys, "\0\0\x2E\x23\0\0\x0B\x13\1"s}, gray}));
    CHECK(PropList_GetDouble(linear->info.properties, kPropGamma) == 1.0);
    // The sample 0x40 is 64, and 255 x (64 / 255)^(1 / 2.2) is about 136.
    CHECK(test::BgraOf(linear->info)[0] == 136);
    CHECK(PropList_GetInt(linear->info.properties, kPropDpiX) == 300u);
    CHECK(PropList_GetInt(linear->info.properties, kPropDpiY) == 72u);

    const OwnedPage plain =
        test::LoadPage(Png({Header(8, 0), {Gama, "\0\0\0\0"s}, {Phys, "\0\0\0\1\0\0\0\1\0"s}, gray}));
    CHECK(!PropList_Find(plain->info.properties, kPropGamma));
    CHECK(test::BgraOf(plain->info)[0] == 0x40);
    CHECK(PropList_GetInt(plain->info.properties, kPropDpiX) == 96u);
}

TEST_CASE("Damaged image data is a warning that keeps its rows")
{
    const std::string stored = Deflated("\0\1\0\2\0\3"s, Z_NO_COMPRESSION);
    const struct
    {
        // Rows without data stay 0, but one whose filter type was read is completed from the row
        // above, giving 1, 1, 0. The unknown filter type 5 counts as none. The first 9 stored
        // bytes are 2 of zlib header, 5 of block header and one row; data after the text chunk is
        // not taken up again. The last case spoils only the checksum.
        std::vector<Chunk> chunks;
        test::Bytes pixels;
    } cases[] = {
        {{Header(8, 0, 3), {Idat, Deflated("\0\1\0\2"s)}}, {1, 2, 0}},
        {{Header(8, 0, 3), {Idat, Deflated("\0\1\0"s)}}, {1, 1, 0}},
        {{Header(8, 0, 3), {Idat, Deflated("\0\1\5\2\0\3"s)}}, {1, 2, 3}},
        {{Header(8, 0, 3), {Idat, stored.substr(0, 9)}, {Text, ""}, {Idat, stored.substr(9)}}, {1, 0, 0}},
        {{Header(8, 0, 3), {Idat, stored.substr(0, stored.size() - 1) + '?'}}, {1, 2, 3}},
    };
    for (const auto& [chunks, pixels] : cases)
    {
        OwnedPage page;
        REQUIRE(test::LoadPage(Png(chunks), page) == kFormatDamagedImage);
        CHECK(test::PixelsOf(page->info) == pixels);
    }
}

TEST_CASE("A wrong CRC is noticed and does not stop the reading")
{
    test::Bytes file = Png({Header(8, 0), kZeros});
    // The signature, length, type and 13 bytes of data take 29 bytes, so the header's CRC is bytes
    // 29 to 32 and the next chunk starts at 33.
    file[32] ^= 1;
    OwnedPage page;
    CHECK(test::LoadPage(file, page) == kOk);

    const auto stream = test::MakeStream(file);
    PngChunkStream chunks(*stream, CrcCheck::On);
    for (const auto& [position, mismatch] : {std::pair{33, false}, {8, true}})
    {
        REQUIRE_OK(chunks.SeekToChunk(position));
        // The CRC follows the data, so the chunk has to be passed over before a mismatch can be
        // known.
        REQUIRE_OK(chunks.SkipData());
        CHECK(chunks.HasCrcMismatch() == mismatch);
    }
}

TEST_CASE("Headers that cannot be right are refused")
{
    // 0x20000000 pixels of 8 bytes make a row of 2^32 bytes, which 32 bits would count as 0. The
    // last three cases have a second header, a header after the image data, and no image data.
    const std::vector<Chunk> cases[] = {
        {Header(3, 0), kZeros},
        {Header(16, 3), kZeros},
        {Header(4, 2), kZeros},
        {Header(8, 1), kZeros},
        {Header(8, 0, 0), kZeros},
        {{Ihdr, "\x20\0\0\0\0\0\0\1\x10\6\0\0\0"s}, kZeros},
        {Header(8, 0), Header(16, 6), kZeros},
        {kZeros, Header(8, 0)},
        {Header(8, 0)},
    };
    for (const auto& chunks : cases)
    {
        OwnedPage page;
        CHECK(test::LoadPage(Png(chunks), page) == kImgInvalidFileFormat);
    }
}
