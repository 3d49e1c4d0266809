/*
 * Feeds JPEG fixtures to CJpegDecoder and checks the pixels and the final result code. Run drives
 * a decoder piece by piece until it stops, and Decode does the same with a new decoder. Several
 * cases patch or insert bytes at a marker, then compare the outcome with that of the untouched
 * file or with an expected error. Others keep one decoder across several runs, to check what it
 * carries from one input to the next.
 */
#include "codecs/jpeg/jpeg_decoder.h"

#include "tests/codecs/jpeg/jpeg_bytes.h"
#include "tests/support/allocations.h"

using namespace test;

namespace
{

constexpr uint8_t kSof0 = 0xC0;
constexpr uint8_t kSof2 = 0xC2;
constexpr uint8_t kDht = 0xC4;
constexpr uint8_t kSos = 0xDA;
constexpr uint8_t kDqt = 0xDB;
constexpr size_t kWhole = 1 << 16;

struct Outcome
{
    ResultCode result;
    Bytes pixels;
};

// Goes on until the decoder wants more than `file` holds, or stops by itself.
Outcome Run(CJpegDecoder& decoder, ByteSpan file, size_t pieceSize = kWhole)
{
    // One piece size cuts both sides: it limits the bytes fed at a time and is the size of the
    // output buffer. With 3, the decoder gets at most three bytes of file and room for three bytes
    // of pixels.
    Bytes pixels;
    Bytes buffer(pieceSize);
    for (ResultCode result = kJpegNeedInput;;)
    {
        // Input is fed only when asked for; after kJpegOutputFull the loop just offers the buffer
        // again. Once `file` is empty, kJpegNeedInput falls through to the return, which is how
        // truncated data shows up in the result.
        if (result == kJpegNeedInput && !file.empty())
        {
            const size_t count = std::min(pieceSize, file.size());
            (void)decoder.FeedInput(file.first(count));
            file = file.subspan(count);
        }
        else if (result != kJpegOutputFull)
            return {result, pixels};
        decoder.SetOutput(buffer);
        result = decoder.Decode();
        // A call may stop with the buffer partly filled, so only the bytes written are kept, also
        // when the result is an error.
        pixels.insert(pixels.end(), buffer.begin(), buffer.begin() + decoder.BytesWritten());
    }
}

Outcome Decode(const Bytes& file, size_t pieceSize = kWhole)
{
    CJpegDecoder decoder;
    decoder.SetActionMask(JpegActions::All);
    return Run(decoder, file, pieceSize);
}

void CheckSameImage(const Bytes& changed, const Bytes& original)
{
    for (const size_t pieceSize : {kWhole, size_t{3}})
    {
        const Outcome outcome = Decode(changed, pieceSize);
        CHECK(outcome.result == kJpegEndOfImage);
        CHECK(outcome.pixels == Decode(original).pixels);
    }
}

// `offset` counts from the marker's 0xFF byte, so offset 1 is the marker code itself, 2 and 3 are
// the segment's length and 4 is the first byte of its content.
Bytes Patched(Bytes file, uint8_t marker, size_t offset, const Bytes& patch)
{
    std::ranges::copy(patch, file.begin() + FindMarker(file, marker) + offset);
    return file;
}

} // namespace

TEST_CASE("images are within one level of djpeg's, however the input and the output are cut")
{
    for (const std::string name :
         {"grey", "grey_2x2", "grey_progressive", "coarse", "fine", "rgb", "rgb_2x2", "rgb_2x1", "rgb_3x1", "rgb_mixed",
          "small", "restart", "progressive", "progressive_restart", "separate_scans", "two_scans"})
    {
        INFO(name);
        const Bytes file = ReadFixture(name + ".jpg");
        const Outcome whole = Decode(file);
        CHECK(whole.result == kJpegEndOfImage);
        CHECK(LargestDifference(whole.pixels, ReadFixture(name + ".plain")) <= 1);
        // djpeg's pixels may differ by one level, but the decoder's own output must be identical
        // however it is cut.
        CHECK(Decode(file, 1).pixels == whole.pixels);
        CHECK(Decode(file, 301).pixels == whole.pixels);
    }
}

TEST_CASE("oddities that leave the image as it is")
{
    const Bytes file = ReadFixture("restart.jpg");
    SUBCASE("markers inside segments that are not read")
    {
        // The length of 8 covers its own two bytes and six more, which imitate an end of image and
        // a frame header. A decoder that looked for markers inside the segment would stop there.
        for (const uint8_t marker : {0xFE, 0xEF, 0xE0, 0xEE, 0xE1, 0xF3})
            CheckSameImage(Inserted(file, 2, {0xFF, marker, 0, 8, 0xFF, 0xD9, 0xFF, kSof0, 0xFF, 0xFF}), file);
    }
    SUBCASE("fill bytes and stray bytes")
    {
        // 0xFF 0x00 is no marker, and the last two 0xFF run into the 0xFF of the file's first
        // marker as fill bytes.
        CheckSameImage(Inserted(file, 0, {1, 0xFF, 0, 0xFF, 0xFF}), file);
        CheckSameImage(Inserted(file, FindMarker(file, 0xD3), {0xFF, 0xFF}), file);
    }
    SUBCASE("restart markers out of order")
    {
        CheckSameImage(Patched(file, 0xD1, 1, {0xD5}), file);
    }
    SUBCASE("equal component ids")
    {
        const Bytes frame = Patched(Patched(file, kSof0, 13, {'R'}), kSof0, 16, {'R'});
        CheckSameImage(Patched(Patched(frame, kSos, 7, {'R'}), kSos, 9, {'R'}), file);
    }
    SUBCASE("a Huffman segment with too many codes")
    {
        // Length 19 is 2 for itself, 1 for the table's class and number and 16 for the code
        // counts, so the segment takes 21 bytes with its marker. The counts add up to 300 codes,
        // more than the 256 values of a byte. The segment names DC table 0, and the image must
        // come out as if it were absent.
        Bytes segment = {0xFF, kDht, 0, 19, 0, 150, 150};
        segment.resize(21);
        CheckSameImage(Inserted(file, FindMarker(file, kSos), segment), file);
    }
    SUBCASE("a repeated scan")
    {
        // The scan is taken without the two bytes of the end marker and goes in again just before
        // that marker.
        const Bytes scan(file.begin() + FindMarker(file, kSos), file.end() - 2);
        CheckSameImage(Inserted(file, file.size() - 2, scan), file);
    }
}

TEST_CASE("a missing quantisation table is the standard one")
{
    const Bytes file = ReadFixture("standard_tables.jpg");
    // Each patch turns the first remaining DQT into a comment segment of the same length; the
    // inner one runs first, so the outer one finds the next table.
    CheckSameImage(Patched(Patched(file, kDqt, 1, {0xFE}), kDqt, 1, {0xFE}), file);
}

TEST_CASE("bad and unsupported headers are refused")
{
    const Bytes file = ReadFixture("rgb.jpg");
    const Bytes progressive = ReadFixture("progressive.jpg");
    // Sets the high byte of the width, so that the second frame header differs in size from the
    // first.
    const Bytes larger = Patched(file, kSof0, 7, {1});
    const Bytes largerFrame(larger.begin() + FindMarker(file, kSof0), larger.begin() + FindMarker(file, kDht));
    // Some of the numbers: a DQT length of 40 leaves 37 bytes for a table of 64 entries; three
    // codes of one bit are declared where only two exist; Se may be 63 at most. In "no frame" the
    // frame header becomes a comment, so the scan arrives without one.
    const std::tuple<const char*, Bytes, ResultCode> cases[] = {
        {"arithmetic", ReadFixture("arithmetic.jpg"), kCodecUnsupportedFormat},
        {"12 bits", ReadFixture("twelve.jpg"), kCodecUnsupportedFormat},
        {"lossless", Patched(file, kSof0, 1, {0xC3}), kCodecUnsupportedFormat},
        {"hierarchical", Inserted(file, 2, {0xFF, 0xDE, 0, 2}), kCodecUnsupportedFormat},
        {"17 bits", Patched(file, kSof0, 4, {17}), kCodecInvalidStructure},
        {"no height", Patched(file, kSof0, 5, {0, 0}), kCodecInvalidStructure},
        {"no components", Patched(file, kSof0, 9, {0}), kCodecInvalidStructure},
        {"65 components", Patched(file, kSof0, 9, {65}), kCodecInvalidStructure},
        {"no sampling", Patched(file, kSof0, 11, {0x10}), kCodecInvalidStructure},
        {"second frame", Inserted(file, FindMarker(file, kSos), largerFrame), kCodecInvalidStructure},
        {"huge stores", Patched(progressive, kSof2, 5, {0xFF, 0xFF, 0xFF, 0xFF}), kCodecInvalidStructure},
        {"short DQT", Patched(file, kDqt, 3, {40}), kCodecInvalidStructure},
        {"too many short codes", Patched(file, kDht, 5, {3, 1, 2}), kCodecInvalidStructure},
        {"Se of 64", Patched(progressive, kSos, 12, {64}), kCodecInvalidStructure},
        {"no frame", Patched(file, kSof0, 1, {0xFE}), kCodecInvalidArgument},
    };
    for (const auto& entry : cases)
    {
        INFO(std::string(std::get<0>(entry)));
        CHECK(Decode(std::get<1>(entry)).result == std::get<2>(entry));
    }
}

TEST_CASE("truncated data gives the complete bands of a sequential image, and nothing of a progressive one")
{
    Bytes file = ReadFixture("grey.jpg");
    Bytes pixels = Decode(file).pixels;
    file.resize(file.size() - 10);
    // Rows are 67 pixels wide, and 40 of them are five bands of 8; the band in which the data
    // breaks off is not delivered.
    pixels.resize(67 * 40);
    CHECK(Decode(file).result == kJpegNeedInput);
    CHECK(Decode(Joined({file, Bytes{0xFF, 0xD9}})).pixels == pixels);

    file = ReadFixture("progressive.jpg");
    // Only the last byte of the end marker is missing, yet no pixels may come out.
    file.pop_back();
    CHECK(Decode(file).pixels.empty());
}

TEST_CASE("damaged data decodes alike in pieces of any size")
{
    for (const std::string name : {"restart", "progressive_restart", "separate_scans"})
    {
        const Bytes original = ReadFixture(name + ".jpg");
        const size_t tables = FindMarker(original, kDht);
        for (uint32_t seed = 0; seed < 25; ++seed)
        {
            INFO(name, " ", seed);
            Bytes file = original;
            const Bytes noise = RandomBytes(30, seed);
            // Three bytes of noise make one change: two choose the position, the third is the new
            // value, so 30 bytes make ten changes. Positions start at the first DHT, which leaves
            // the headers before it intact.
            for (size_t i = 0; i < noise.size(); i += 3)
                file[tables + LoadLe<uint16_t>(&noise[i]) % (file.size() - tables)] = noise[i + 2];
            const Outcome whole = Decode(file);
            CHECK(whole.pixels.size() <= 67 * 45 * 3);
            CHECK(Decode(file, 7).pixels == whole.pixels);
        }
    }
}

TEST_CASE("a following image gets a geometry of its own")
{
    CJpegDecoder decoder;
    decoder.SetActionMask(JpegActions::All);
    for (const std::string name : {"small", "progressive", "grey"})
    {
        const Bytes file = ReadFixture(name + ".jpg");
        CHECK(Run(decoder, file).pixels == Decode(file).pixels);
        // The grey file comes last, so a transform kept from the images before it would be
        // noticed.
        CHECK(decoder.AdobeTransform().has_value() == (name != "grey"));
    }
}

TEST_CASE("parsing alone stops behind the headers, also of a process that cannot be decoded")
{
    CJpegDecoder decoder;
    decoder.SetActionMask(JpegActions::Parse);
    const Bytes file = ReadFixture("arithmetic.jpg");
    // The input ends right before the scan header, and the result must still be the end, not a
    // request for more. With JpegActions::All the same file is refused as unsupported.
    CHECK(Run(decoder, ByteSpan(file).first(FindMarker(file, kSos))).result == kJpegEndOfImage);
    CHECK(decoder.Width() == 67);
    CHECK(decoder.ComponentCount() == 3);
    CHECK(HasFlag(decoder.ProcessFlags(), JpegProcessFlags::Arithmetic));
}

TEST_CASE("the caller may seek over a segment that is being skipped")
{
    const Bytes file = ReadFixture("grey.jpg");
    // A comment segment of length 0x1000, of which only the marker and the length are given. With
    // the two marker bytes it ends at 0x1002: position 100 is still inside it, so more input is
    // wanted, while 0x1002 is the first byte behind it, where the next image can start.
    const Bytes start = {0xFF, 0xFE, 0x10, 0x00};
    CJpegDecoder decoder;
    decoder.SetActionMask(JpegActions::All);
    REQUIRE(Run(decoder, start).result == kJpegNeedInput);
    CHECK(decoder.FeedInput(start, 100) == kJpegNeedInput);
    CHECK(decoder.FeedInput({}, 0x1002) == kCodecOk);
    CHECK(Run(decoder, file).pixels == Decode(file).pixels);
}

TEST_CASE("exhausted memory is reported")
{
    const Bytes file = ReadFixture("progressive.jpg");
    ForEachFailingAllocation(
        [&] {
            const ResultCode result = Decode(file, 100).result;
            // A run in which no allocation failed must decode to the end, so the error cannot
            // appear without a cause.
            CHECK(result == (FailingAllocation::HasFailed() ? kCodecOutOfMemory : kJpegEndOfImage));
        },
        FailingAllocation::kAllOthers);
}
