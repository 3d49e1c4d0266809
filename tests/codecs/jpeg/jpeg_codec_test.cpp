/*
 * Checks the JPEG codec in both directions against stored fixtures, and its behaviour when input,
 * memory, temporary files or the receiver of the output give out. Codec stands in for the caller:
 * the library side pulls bytes or pixels from `input` through Read and pushes its results to
 * `output` through Write, so a test sets up the fields, makes a call and compares `output`.
 * Decoding reports trouble as a result code, while the encoder throws JpegError. The later tests
 * limit `workspace` and read `workCounts` to see what was held in memory and what went to files.
 */
#include "codecs/jpeg/jpeg_codec.h"

#include "tests/codecs/jpeg/jpeg_bytes.h"
#include "tests/support/allocations.h"

using namespace test;

namespace
{

// Neither side is a multiple of 8, so the last column and the last row of blocks are only partly
// filled.
constexpr uint32_t kWidth = 67;
constexpr uint32_t kHeight = 45;
constexpr uint32_t kRowBytes = kWidth * 3;

// Turns `input` into `output`, in either direction.
struct Codec : CJpegCodec
{
    explicit Codec(Bytes bytes) : input(std::move(bytes)) {}

    // Hands out at most pieceSize bytes and returns 0 once the input is used up. The position
    // stays where it is between calls, so later calls on the same codec read on from there.
    uint32_t Read(MutableByteSpan buffer) override
    {
        const size_t count = std::min({buffer.size(), input.size() - position, pieceSize});
        std::copy_n(input.begin() + position, count, buffer.begin());
        position += count;
        return static_cast<uint32_t>(count);
    }

    void Write(ByteSpan data) override
    {
        // Tested before the append, so a write that starts below the limit is still taken whole.
        // With cancelAt at 0 the very first write throws.
        if (output.size() >= cancelAt)
            throw JpegError{};
        output.insert(output.end(), data.begin(), data.end());
    }

    // The count that Read returns is dropped, so an encoding test must leave pieceSize alone and
    // supply enough pixels, or rows would be filled only in part.
    void GetPixels(MutableByteSpan row) override { Read(row); }
    void PutPixels(ByteSpan row) override { Write(row); }

    Bytes input;
    Bytes output;
    size_t position = 0;
    size_t pieceSize = SIZE_MAX;
    size_t cancelAt = SIZE_MAX;
};

Bytes Decoded(Bytes file, JpegDecodeMode mode = JpegDecodeMode::Rgb)
{
    Codec codec(std::move(file));
    CHECK(codec.Decode(mode) == kCodecOk);
    return codec.output;
}

double MeanDifference(const Bytes& a, const Bytes& b)
{
    REQUIRE(a.size() == b.size());
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / static_cast<double>(a.size());
}

} // namespace

TEST_CASE("8-bit files decode as djpeg decodes them, whatever precision was set")
{
    const std::pair<std::string, JpegProcess> files[] = {
        {"grey", JpegProcess::Baseline},
        {"coarse", JpegProcess::Extended},
        {"ycc", JpegProcess::Baseline},
        {"ycc_progressive", JpegProcess::Progressive},
        {"two_scans", JpegProcess::Baseline},
        {"arithmetic", JpegProcess::ExtendedArithmetic},
        {"arithmetic_progressive", JpegProcess::ProgressiveArithmetic},
    };
    for (const auto& file : files)
    {
        for (const uint32_t precision : {8, 12})
        {
            INFO(file.first, " ", precision);
            Codec codec(ReadFixture(file.first + ".jpg"));
            // A precision left over from before must give way to the one in the file, hence the
            // check for 8 after ReadHeader.
            codec.precision = precision;
            // Small pieces make the header arrive over several reads.
            codec.pieceSize = 50;
            REQUIRE(codec.ReadHeader() == kCodecOk);
            CHECK(codec.processType == file.second);
            CHECK(codec.precision == 8);
            // Continues from the header already read; the input is not rewound.
            CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecOk);
            CHECK(codec.output == ReadFixture(file.first + ".rgb"));
            CHECK(codec.output.size() == codec.width * codec.height * (codec.isColour ? 3 : 1));
        }
    }
}

TEST_CASE("a 12-bit frame switches the codec over, also behind a long header")
{
    Bytes comment(9000, 'c');
    // The length counts its own two bytes but not the marker: 9000 - 2 = 8998. The segment goes in
    // at offset 2, directly behind the start-of-image marker.
    std::ranges::copy(Bytes{0xFF, 0xFE, 8998 >> 8, 8998 & 0xFF}, comment.begin());
    Codec codec(Inserted(ReadFixture("twelve.jpg"), 2, comment));
    CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecOk);
    CHECK(codec.dataPrecision == 12);
    CHECK(MeanDifference(codec.output, ReadFixture("twelve.rgb")) < 3);
}

TEST_CASE("inks become R,G,B, and the other mode keeps them and swaps colours")
{
    const Bytes rgb = Decoded(ReadFixture("cmyk.jpg"));
    REQUIRE(rgb.size() == 8 * 8 * 3);
    // The last pixel's colours agree with ink times black over 255: 200 x 100 / 255 gives 78 and
    // 128 x 100 / 255 gives 50, with the stored inks as checked below.
    CHECK(Bytes(rgb.end() - 3, rgb.end()) == Bytes{78, 50, 0});
    const Bytes inks = Decoded(ReadFixture("cmyk.jpg"), JpegDecodeMode::BgrOrCmyk);
    CHECK(Bytes(inks.end() - 4, inks.end()) == Bytes{200, 128, 0, 100});

    Bytes bgr = Decoded(ReadFixture("rgb.jpg"), JpegDecodeMode::BgrOrCmyk);
    for (size_t i = 0; i < bgr.size(); i += 3)
        std::swap(bgr[i], bgr[i + 2]);
    CHECK(bgr == ReadFixture("rgb.rgb"));
}

TEST_CASE("the mode Bgr swaps the colours of every datastream, and decodes in the place that is offered")
{
    // Offers each row a place of its own, as a page does, and keeps the rows there.
    struct Placing : Codec
    {
        using Codec::Codec;

        uint8_t* RowInPlace() override
        {
            // The size is the same for every row of a picture, so after the first call the vector
            // keeps its address and the comparison in PutPixels holds.
            place.resize(size_t{width} * (isColour ? 3 : 1));
            // A null pointer declines, and the row then has to arrive from some other buffer.
            return offered ? place.data() : nullptr;
        }

        void PutPixels(ByteSpan row) override
        {
            // Counts the rows that were really decoded into the offered place, as the pixels alone
            // would not show it.
            rowsInPlace += row.data() == place.data();
            Write(row);
        }

        bool offered = false;
        Bytes place;
        uint32_t rowsInPlace = 0;
    };

    for (const std::string name : {"ycc", "grey", "twelve", "cmyk"})
    {
        Bytes expected = Decoded(ReadFixture(name + ".jpg"));
        // Grey has one byte per pixel and nothing to swap, so the loop does not run for it.
        for (size_t i = 0; name != "grey" && i < expected.size(); i += 3)
            std::swap(expected[i], expected[i + 2]);
        for (const bool offered : {false, true})
        {
            INFO(name, offered ? " in place" : "");
            Placing codec(ReadFixture(name + ".jpg"));
            codec.offered = offered;
            REQUIRE(codec.Decode(JpegDecodeMode::Bgr) == kCodecOk);
            CHECK(codec.output == expected);
            // The inks are the exception: their rows are expected from another buffer even when a
            // place is offered.
            CHECK(codec.rowsInPlace == (offered && name != "cmyk" ? codec.height : 0));
        }
    }
}

TEST_CASE("densities become dots per inch")
{
    // One value for each unit: no unit gives 1 for unknown, dots per inch stay 118, and dots per
    // centimetre become 118 x 2.54 = 299.7, rounded to 300.
    const uint32_t expected[] = {1, 118, 300};
    for (uint8_t unit = 0; unit < 3; ++unit)
    {
        Codec codec(ReadFixture("ycc.jpg"));
        // In a JFIF file that starts with its APP0 segment, offset 13 holds the unit, followed by
        // two bytes each for the horizontal and the vertical density.
        std::ranges::copy(Bytes{unit, 0, 118, 0, 118}, codec.input.begin() + 13);
        REQUIRE(codec.ReadHeader() == kCodecOk);
        CHECK(codec.xDpi == expected[unit]);
        CHECK(codec.yDpi == expected[unit]);
    }
}

TEST_CASE("only an image with all its rows is a success")
{
    // Declared before the codec and so destroyed after it, when the codec has given back its
    // memory.
    const LeakCheck leaks;
    Codec codec(ReadFixture("ycc.jpg"));
    SUBCASE("no header")
    {
        codec.input.resize(100);
        CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecInvalidFormat);
    }
    SUBCASE("cancelled at the last row")
    {
        // The first 44 rows of 201 bytes fill 8844 bytes, so the write of row 45 is the one that
        // throws.
        codec.cancelAt = kRowBytes * (kHeight - 1);
        CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecCorruptFile);
        CHECK(codec.output.size() == codec.cancelAt);
    }
    SUBCASE("truncated data is finished by the library")
    {
        codec.input.resize(codec.input.size() - 300);
        CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecOk);
        CHECK(codec.output.size() == kRowBytes * kHeight);
    }
    SUBCASE("an error behind the last row")
    {
        // Spoils the end-of-image marker. By then every row is out, so the result must still be a
        // success.
        codec.input.back() = 0xC0;
        CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecOk);
    }
}

TEST_CASE("a row budget lets strips follow each other without restart markers")
{
    const Bytes upper = ReadFixture("upper_strip.jpg");
    const Bytes lower = ReadFixture("lower_strip.jpg");
    // Skips the scan header of three components: 2 bytes of marker and a segment of 12, which
    // leaves only the coded data.
    const size_t scanData = FindMarker(lower, 0xDA) + 14;
    // The upper strip loses its end-of-image marker, so the lower strip's coded data follows its
    // own directly.
    Codec codec(Joined({ByteSpan(upper).first(upper.size() - 2), ByteSpan(lower).subspan(scanData)}));
    // The low byte of the frame's height is 6 bytes behind the start of its marker. The frame now
    // claims 32 rows, two strips of 16.
    codec.input[FindMarker(upper, 0xC0) + 6] = 32;

    // Each call stops after its 16 rows and the next goes on in the same frame; kCodecOk is
    // expected only from the call that finishes the picture.
    CHECK(codec.Decode(JpegDecodeMode::Rgb, 16) == kOk);
    CHECK(codec.Decode(JpegDecodeMode::Rgb, 16) == kOk);
    CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecOk);
    const Bytes expected = Joined({ReadFixture("upper_strip.plain"), ReadFixture("lower_strip.plain")});
    CHECK(LargestDifference(codec.output, expected) <= 3);
}

TEST_CASE("the encoder writes what cjpeg writes, and the density")
{
    Codec codec(ReadFixture("source.rgb"));
    Bytes expected = ReadFixture("ycc.jpg");
    codec.xDpi = 300;
    SUBCASE("known")
    {
        codec.yDpi = 72;
        // Unit 1 stands for inches, and 1 x 256 + 44 = 300 is the horizontal density.
        std::ranges::copy(Bytes{1, 1, 44, 0, 72}, expected.begin() + 13);
    }
    SUBCASE("unknown")
    {
        // A density of 1 means unknown. One unknown value drops both: the expected file keeps its
        // own density bytes although xDpi is 300.
        codec.yDpi = 1;
    }
    CHECK(codec.Encode(true, kWidth, kHeight, 90) == kCodecOk);
    CHECK(codec.output == expected);
}

TEST_CASE("tables stay in force from strip to strip, in both precisions")
{
    for (const uint32_t precision : {8, 12})
    {
        Codec encoder(ReadFixture("source.rgb"));
        encoder.precision = precision;
        // The buffer is taken as a grey picture with a width of 201, one pixel per byte, which
        // makes the same 9045 bytes as 67 x 45 pixels of three.
        REQUIRE(encoder.WriteTables(false, kRowBytes, kHeight, 100) == kCodecOk);
        // Takes the tables out and leaves the output empty, so that it holds nothing but the strip
        // afterwards.
        const Bytes tables = std::exchange(encoder.output, {});
        REQUIRE(encoder.EncodeAbbreviated() == kCodecOk);
        // A strip on its own lacks the tables and must fail.
        CHECK(Codec(encoder.output).DecodeStrip(false) == kCodecCorruptFile);

        // The tables stand only at the front, so the second strip decodes only if they are kept.
        // The three zero bytes between the strips must be skipped.
        Codec decoder(Joined({tables, encoder.output, Bytes(3), encoder.output}));
        REQUIRE(decoder.InitDecompress() == kCodecOk);
        CHECK(decoder.DecodeStrip(false) == kCodecOk);
        CHECK(decoder.DecodeStrip(false) == kCodecOk);
        CHECK(decoder.dataPrecision == precision);
        CHECK(LargestDifference(decoder.output, Joined({encoder.input, encoder.input})) <= 2);

        decoder.Destroy();
        // Starts again at the tables, but without InitDecompress, and is expected to fail.
        decoder.position = 0;
        CHECK(decoder.DecodeStrip(false) == kCodecCorruptFile);
    }
}

TEST_CASE("kept source colours arrive in stored order")
{
    Codec encoder({255, 0, 0});
    REQUIRE(encoder.Encode(true, 1, 1, 100) == kCodecOk);
    Codec decoder(encoder.output);
    CHECK(decoder.DecodeStrip(true) == kCodecOk);
    // Pure red as Y, Cb, Cr: 0.299 x 255 gives 76, 128 - 0.169 x 255 gives 85, and Cr reaches its
    // top value of 255.
    CHECK(LargestDifference(decoder.output, {76, 85, 255}) <= 1);
}

TEST_CASE("failures of the encoder are thrown, and leave nothing behind")
{
    const LeakCheck leaks;
    Codec codec(ReadFixture("source.rgb"));
    // Three ways to fail: a width of 0, a strip before any WriteTables, and an output that refuses
    // its first byte.
    CHECK_THROWS_AS((void)codec.Encode(true, 0, 1, 75), JpegError);
    CHECK_THROWS_AS((void)codec.EncodeAbbreviated(), JpegError);
    codec.cancelAt = 0;
    CHECK_THROWS_AS((void)codec.Encode(true, kWidth, kHeight, 75), JpegError);
}

TEST_CASE("decoding fails cleanly when memory runs out")
{
    const Bytes file = ReadFixture("twelve.jpg");
    ForEachFailingAllocation([&] {
        Codec codec(file);
        const bool succeeded = codec.Decode(JpegDecodeMode::Rgb) == kCodecOk;
        // Checked in both directions: a success must have delivered all 227 x 149 pixels, and a
        // failure must not have.
        CHECK(succeeded == (codec.output.size() == 227 * 149 * 3));
    });
}

TEST_CASE("whole-picture buffers beyond the budget go to temporary files, and the pixels stay djpeg's")
{
    constexpr uint32_t kWindowBytes = 4096;
    for (const char* name : {"tall_progressive", "tall_grey_progressive", "tall_separate_scans"})
    {
        INFO(name);
        const Bytes file = ReadFixture(std::string(name) + ".jpg");
        const Bytes expected = ReadFixture(std::string(name) + ".rgb");
        Codec inMemory(file);
        REQUIRE(inMemory.Decode(JpegDecodeMode::Rgb) == kCodecOk);
        CHECK(inMemory.output == expected);
        // The peak of the run with everything in memory becomes the yardstick for the budgets
        // below.
        const uint64_t whole = inMemory.workCounts.mostBytesHeld;

        for (const uint64_t budget : {uint64_t{0}, whole / 2})
        {
            INFO("budget ", budget);
            const TempFolder folder;
            // The folder is passed as a bare pointer and ends in a backslash, so this string must
            // live as long as the codec uses it.
            const std::wstring place = folder.Path() + L'\\';
            Codec codec(file);
            codec.workspace = {.memoryBytes = budget, .windowBytes = kWindowBytes, .tempFolder = place.c_str()};
            CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecOk);
            CHECK(codec.output == expected);
            const JpegWorkCounts& work = codec.workCounts;
            CHECK(work.filesOpened >= 1);
            CHECK(work.mostBytesHeld < whole);
            // Each band of blocks goes out and comes back at least once, for the output if for no later scan.
            CHECK(work.bytesWritten > 0);
            CHECK(work.bytesRead >= work.bytesWritten / 2);
            CHECK(work.transfers > 2);
            // Asked while the codec still exists: its files must be gone from the folder once
            // Decode has returned.
            CHECK(ListFolder(folder.Path()).empty());
        }

        // Within the budget nothing goes to a file.
        const TempFolder folder;
        const std::wstring place = folder.Path() + L'\\';
        Codec codec(file);
        // A budget of exactly the peak must be enough.
        codec.workspace = {.memoryBytes = whole, .windowBytes = kWindowBytes, .tempFolder = place.c_str()};
        CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecOk);
        CHECK(codec.workCounts.filesOpened == 0);
        CHECK(codec.output == expected);
    }
}

TEST_CASE("buffers that fit neither the budget nor a file answer out of memory, not a damaged file")
{
    const TempFolder folder;
    const std::wstring place = folder.Path() + L'\\';
    const std::wstring missing = folder / L"missing\\";
    struct Case
    {
        const char* name;
        Bytes file;
        // Points into the strings above, which outlive the cases.
        const wchar_t* tempFolder;
    };
    const Case cases[] = {
        // Every store of the library counts its bytes in 32 bits.
        {"4:4:4, 33,000 x 33,000", FlatProgressiveJpeg(33000, 33000, 0x11, 100), place.c_str()},
        {"a folder that is not there", ReadFixture("tall_progressive.jpg"), missing.c_str()},
    };
    for (const Case& test : cases)
    {
        INFO(test.name);
        const LeakCheck leaks;
        Codec codec(test.file);
        codec.workspace = {.memoryBytes = 0, .windowBytes = 4096, .tempFolder = test.tempFolder};
        CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecOutOfMemory);
        // The failure has to come before the first row is handed on.
        CHECK(codec.output.empty());
        CHECK(ListFolder(folder.Path()).empty());
    }
}

TEST_CASE("a flat progressive picture decodes whole, and one that its data cuts short decodes as far as it goes")
{
    for (const bool acScans : {false, true})
    {
        Codec whole(FlatProgressiveJpeg(100, 60, 0x22, std::nullopt, acScans));
        CHECK(whole.Decode(JpegDecodeMode::Rgb) == kCodecOk);
        CHECK(whole.output == Bytes(100 * 60 * 3, 128));
    }
    // One bit for each of three components makes 3 bits per unit. The 13 x 8 units need 39 bytes,
    // but 3 bytes hold only 8 units; the rest stays zero, which is the same grey.
    Codec cut(FlatProgressiveJpeg(100, 60, 0x11, 3));
    CHECK(cut.Decode(JpegDecodeMode::Rgb) == kCodecOk);
    CHECK(cut.output == Bytes(100 * 60 * 3, 128));
}

TEST_CASE("bands of zero coefficients beyond the budget never go to the file, and read back as zeros")
{
    const TempFolder folder;
    const std::wstring place = folder.Path() + L'\\';
    // Flat grey has no coefficient but zeros; the cut one is the same after the few bytes of its one scan.
    for (const std::optional<size_t> scanBytes : {std::optional<size_t>{}, std::optional<size_t>{3}})
    {
        CAPTURE(scanBytes.has_value());
        Codec codec(FlatProgressiveJpeg(300, 200, 0x11, scanBytes, true));
        codec.workspace = {.memoryBytes = 0, .windowBytes = 4096, .tempFolder = place.c_str()};
        CHECK(codec.Decode(JpegDecodeMode::Rgb) == kCodecOk);
        CHECK(codec.output == Bytes(300 * 200 * 3, 128));
        const JpegWorkCounts& work = codec.workCounts;
        CHECK(work.filesOpened >= 1);
        // A file is opened because the budget is 0, yet no band may travel to it or back.
        CHECK(work.transfers == 0);
        CHECK(work.bytesWritten == 0);
        CHECK(work.bytesRead == 0);
        CHECK(ListFolder(folder.Path()).empty());
    }
}

TEST_CASE(
    "a real picture cut short in its first scan keeps its pixels with its buffers in files, whose zero bands stay "
    "out")
{
    // A few bytes of the first scan reach the top blocks only; the rest of the picture stays zero in every scan.
    constexpr size_t kScanBytesKept = 40;
    const Bytes whole = ReadFixture("tall_progressive.jpg");
    const size_t scan = FindMarker(whole, jpeg::kMarkerSos);
    // Counted from the marker itself, so the scan's header uses up some of the 40 bytes.
    const Bytes file(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(scan + kScanBytesKept));

    Codec inMemory(file);
    // Whatever the run in memory answers is the reference; this test asks only that the run with
    // files agrees.
    const ResultCode answer = inMemory.Decode(JpegDecodeMode::Rgb);
    const uint64_t held = inMemory.workCounts.mostBytesHeld;
    REQUIRE(held > 0);

    const TempFolder folder;
    const std::wstring place = folder.Path() + L'\\';
    Codec codec(file);
    codec.workspace = {.memoryBytes = 0, .windowBytes = 4096, .tempFolder = place.c_str()};
    CHECK(codec.Decode(JpegDecodeMode::Rgb) == answer);
    CHECK(codec.output == inMemory.output);
    const JpegWorkCounts& work = codec.workCounts;
    CHECK(work.bytesWritten > 0);
    // Far less than the whole may be written, since most bands hold nothing but zeros.
    CHECK(work.bytesWritten < held / 2);
    CHECK(ListFolder(folder.Path()).empty());
}
