/*
 * Runs PDF stream filters in both directions and compares the bytes with fixtures or with short
 * data worked out by hand. Decode puts data in a document's stream and reads it through the
 * filters that the dictionary entries name, while Encode pushes data through a single filter into
 * a memory stream. The two are combined where a predictor needs compressed input or where an
 * encoder's output may differ from the fixture. A failed read shows in the decoded text as '!' and
 * the code, after the bytes that came before it.
 */
#include "pdf/filters/filter_table.h"
#include "pdf/filters/flate_filter.h"
#include "pdf/filters/stored_readers.h"
#include "tests/pdf/support.h"
#include "tests/support/files.h"

#include <sstream>

using namespace std::literals;
using namespace test;

namespace
{

std::string Decode(std::string_view entries, std::string_view data, int32_t levels = CPdfStream::kAllFilters)
{
    CPdfDocument document;
    REQUIRE_OK(document.InitNew());
    const auto stream = AddStream(document, "<<" + std::string(entries) + ">>", data);
    const std::string decoded = ReadData(*stream, 100'000, levels);
    // Reading one byte at a time must give the same result, which tests that filters keep their
    // state between reads.
    CHECK(ReadData(*stream, 1, levels) == decoded);
    return decoded;
}

// Starts from a plain reader over the target and pushes one decoder onto it; the returned filter
// can also encode, as Encode uses it.
Owned<PdfStreamReader> MakeFilter(CStream& target, std::string_view name, const std::string& parameters)
{
    Owned<PdfStreamReader> filter = PdfRangeReader::OverClone(target, 0, 0);
    const PdfFilterKind kind = PdfFilter_KindFromName(CPdfName::Make(name).get());
    REQUIRE_OK(PdfFilter_PushDecoder(filter, kind, Parse("<<" + parameters + ">>").get()));
    return filter;
}

std::string Encode(std::string_view name, const std::string& parameters, std::string_view data)
{
    // The target starts with older text, so anything left of it behind a shorter result would
    // show.
    const auto target = MakeStream(AsBytes("longer old contents"));
    const auto filter = MakeFilter(*target, name, parameters);
    filter->BeginWrite();
    // The data goes in as two pieces, a third and the rest, so a group of bytes may be split
    // between calls. EndWrite must follow, to put out what the filter still holds.
    CHECK_OK(filter->Write(AsBytes(data.substr(0, data.size() / 3))));
    CHECK_OK(filter->Write(AsBytes(data.substr(data.size() / 3))));
    CHECK_OK(filter->EndWrite());
    return std::string(AsText(target->Bytes()));
}

std::string Fixture(const std::string& name)
{
    return std::string(AsText(ReadFixture(name)));
}

} // namespace

TEST_CASE("the filters agree with those of Ghostscript and Python")
{
    const std::string plain = Fixture("plain");
    std::istringstream cases(Fixture("cases.txt"));
    const auto next = [&](char end) {
        std::string field;
        std::getline(cases, field, end);
        return field;
    };
    // An empty list of cases would otherwise pass without testing anything.
    REQUIRE(cases.peek() != EOF);
    while (cases.peek() != EOF)
    {
        // A line holds the file, the length taken from the start of `plain`, the filter name
        // without "Decode", the parameters, and 1 if the encoder must match byte for byte.
        const std::string file = next('|');
        const std::string data = plain.substr(0, std::stoul(next('|')));
        const std::string name = next('|') + "Decode";
        const std::string parameters = next('|');
        const bool exact = next('\n') == "1";
        INFO(file, " ", name, " ", parameters, " ", data.size());
        const std::string entries = "/Filter/" + name + "/DecodeParms<<" + parameters + ">>";
        CHECK((Decode(entries, Fixture(file)) == data));
        if (name == "ASCII85Decode" || name == "RunLengthDecode")
            continue;
        const std::string encoded = Encode(name, parameters, data);
        // Compressors may choose different codes for the same data, so without the exact mark the
        // encoded bytes only have to decode to the original.
        CHECK((exact ? encoded == Fixture(file) : Decode(entries, encoded) == data));
    }
}

TEST_CASE("odd and damaged data, and the forms of the filter entries")
{
    // Some rows by example: "4G41" stops at the G and pads the lone 4 to 0x40, which is '@'. In
    // the run-length row, 0x02 copies three bytes, 0xFE repeats the next byte 257 - 254 = 3 times,
    // and 0x80 ends the data. Names such as Foo are passed over, so "FE41" becomes three times
    // 'A'. Colours and columns of 65536 each multiply to 2^32, which would wrap to 0 in 32 bits.
    const struct
    {
        std::string_view entries;
        std::string_view data;
        std::string_view decoded;
    } cases[] = {
        {"/F/AHx", "48 65\n6C7>41", "Help"},
        {"/F/AHx", "4G41", "@"},
        {"/F/A85", "z87cURDZ~>87cUR", "\0\0\0\0Hello"sv},
        {"/F/A85", "87cURDZ", "Hello"},
        {"/F/A85", "87cURD~>", "Hell"},
        {"/F/RL", "\x02xyz\xFE!\x80\x01no", "xyz!!!"},
        {"/F/LZW", "\x80\x0B\x60\x50\x22\x0C\x0C\x85\x01", "-----A---B"},
        {"/F/LZW", "\x00\x83\x08\x09\x08"sv, "AB"},      // least significant bit first
        {"/F/LZW", "\x80\x10\x7F\xF0\x28\x08", "AAAAA"}, // 511 counts as the next code, also for the one after it
        {"/F/LZW", "\x80\x7F\xC0", "!82140017"},
        {"/F/Fl", "\x78\x01\x01\x05\x00\xFA\xFFHel"sv, "Hel"},
        {"/F/Fl", "\x78\x01\x00\x03\x00\xFC\xFFHel\x07"sv, "Hel!82140017"},
        {"/Filter[/Crypt/AHx/Foo/RL]/DP[]", "FE41", "AAA"},
        {"/Filter 5", "41", "41"},
        {"/Filter[/AHx 5]", "41", "41"},
        {"/F/AHx/DP 5", "41", "!82142717"},
        {"/F[/A85/Fl]/DP<<>>", "", "!82142718"},
        {"/F[/A85/Fl]/DP[null]", "", "!82142718"},
        {"/F/Fl/DP<</Predictor 12/Columns -1>>", "", "!82142718"},
        {"/F/Fl/DP<</Predictor 12/Colors/x>>", "", "!82142718"},
        {"/F/Fl/DP<</Predictor 2/Colors 65536/Columns 65536>>", "", "!82142718"},
    };
    for (const auto& [entries, data, decoded] : cases)
    {
        INFO(std::string(entries));
        CHECK(Decode(entries, data) == std::string(decoded));
    }
    // Level 2 undoes just one of the two filters; both would give "A".
    CHECK(Decode("/F[/AHx/AHx]", "3431", 2) == "41");
    CHECK(Decode("/F/AHx/DP[null null]", "41", CPdfStream::kDecrypted) == "!82142718");
    // The stored bytes are returned without a look at the parameters, which made the same entries
    // fail above.
    CHECK(Decode("/F/AHx/DP 5", "41", CPdfStream::kStored) == "41");
}

TEST_CASE("predictors work on the bytes that are there")
{
    // The rows are compressed without a predictor, so the decoder's predictor meets exactly these
    // bytes, even if they end in the middle of a row.
    const auto unpredict = [](const std::string& parameters, std::string_view rows) {
        return Decode("/F/Fl/DP<<" + parameters + ">>", Encode("Fl", "", rows));
    };
    // Four samples of 4 bits make a 2-byte row, each a difference from its left neighbour: 1 1 1 1
    // becomes 1 2 3 4. The second row has one byte, and its 2 1 becomes 2 3.
    CHECK(unpredict("/Predictor 2/BitsPerComponent 4/Columns 4", "\x11\x11\x21") == "\x12\x34\x23");
    // Each row starts with a tag byte. Here 0x0C works like 2, adding the row above, so 1 1 1
    // after "abc" gives "bcd", and the last row, cut to one byte, gives "c".
    CHECK(unpredict("/Predictor 10/Columns 3/Colors 0/BitsPerComponent 3", "\0abc\x0C\1\1\1\x02\1"sv) == "abcbcdc");
    CHECK(unpredict("/Predictor 3/Columns -1", "abc") == "abc");
    // A pixel is 32 bytes wide, so the final 1 is added to the byte 32 places back and turns 'a'
    // into 'b'.
    CHECK(unpredict("/Predictor 11/Colors 32/Columns 2", "\1" + std::string(32, 'a') + "\1") ==
          std::string(32, 'a') + "b");
    // Decoding without the predictor lays bare what the encoder wrote: tag 2 before each row, and
    // 'b' - 'a' = 1 in the short second row.
    CHECK(Decode("/F/Fl", Encode("Fl", "/Predictor 12/Columns 3", "abcb")) == "\2abc\2\1");
}

TEST_CASE("a filter describes itself by what differs from the defaults")
{
    const auto target = MakeStream();
    const auto describe = [&](const char* name, const char* parameters) {
        return Print(MakeFilter(*target, name, parameters)->MakeDecodeParms().get());
    };
    // Columns mean nothing without a predictor, and EarlyChange is not a Flate parameter, so
    // nothing is left to describe.
    CHECK(describe("Fl", "/EarlyChange 0/Columns 9") == "null");
    CHECK(describe("Fl", "/Predictor 12/Columns 5/Colors 1") == "<< /Columns 5 /Predictor 12 >>");
    CHECK(describe("LZW", "/EarlyChange 0") == "<< /EarlyChange 0 >>");
    CHECK(MakeFilter(*target, "Fl", "")->IsSameFilter(MakeFilter(*target, "Fl", "/EarlyChange 0").get()));
    CHECK_FALSE(MakeFilter(*target, "LZW", "")->IsSameFilter(MakeFilter(*target, "LZW", "/EarlyChange 0").get()));
    CHECK_FALSE(MakeFilter(*target, "LZW", "")->IsSameFilter(MakeFilter(*target, "Fl", "").get()));
    CHECK(MakeFilter(*target, "A85", "")->Write({}) == kPdfNotImplemented);

    // Once writing has begun, a predictor of 3 is described as 10, the value a reader will find.
    PdfFlateFilter encoder(PdfRangeReader::OverClone(*target, 0, 0), {.predictor = 3}, 1);
    encoder.BeginWrite();
    CHECK(Print(encoder.MakeDecodeParms().get()) == "<< /Predictor 10 >>");
}

TEST_CASE("hexadecimal lines hold 254 digits")
{
    // 200 bytes make 400 digits: 254 on the first line and 146 on the second, before the end mark.
    CHECK(Encode("AHx", "", std::string(200, '\xAA')) == std::string(254, 'A') + "\n" + std::string(146, 'A') + ">\n");
}

TEST_CASE("a stream without a document has no reader")
{
    CHECK(ReadData(CPdfStream(MakeOwned<CPdfDictionary>(), 0, 0)) == "!82140011");
}
