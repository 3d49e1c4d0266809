/*
 * Decodes the image streams of one fixture PDF and compares the bytes with stored results, then
 * checks what the filters report about their parameters, colours and failures. Each test case gets
 * a fixture object of its own that reads images.pdf lazily and finds a stream by its key in the
 * Root dictionary. A name leads to a new reader, and ReadRest drains that reader until it answers
 * a failure, with kPdfEndOfData as the code for a proper end. Rewind lets one reader be drained
 * several times, so repeated results can be compared.
 */
#include "codecs/codec_results.h"
#include "codecs/jpeg2000/jpx_decoder.h"
#include "pdf/file/document.h"
#include "pdf/objects/stream.h"
#include "tests/codecs/jpeg/jpeg_bytes.h"
#include "tests/support/allocations.h"
#include "tests/support/streams.h"

using namespace test;

namespace
{

// The numbered fax fixtures run from fax0 to fax23; the first test case also names fax23 itself,
// so a change here has to be carried over there.
constexpr int kFaxCases = 24;

class Images
{
public:
    Images() { REQUIRE_OK(m_document.Read(MakeStream(ReadFixture("images.pdf")), PdfReadMode::Lazy)); }

    const CPdfStream& Stream(std::string_view name)
    {
        const CPdfObject* object = m_document.Trailer()->GetDictionary("Root")->Get(name);
        // The inner parentheses are needed because the test macro cannot take a bare && apart.
        REQUIRE((object && object->AsStream()));
        return *object->AsStream();
    }

    Owned<PdfStreamReaderHandle> Open(std::string_view name)
    {
        Owned<PdfStreamReaderHandle> reader;
        REQUIRE_OK(Stream(name).GetReader(reader));
        return reader;
    }

    // Both readers are temporaries that live until the end of the full expression, so the address
    // of the second filter stays valid during the comparison. They are new, so the filters are
    // compared before anything is decoded.
    bool SameFilter(std::string_view a, std::string_view b) { return Open(a)->Top().IsSameFilter(&Open(b)->Top()); }

private:
    CPdfDocument m_document;
};

// Answers the failure that ended the data.
ResultCode ReadRest(PdfStreamReaderHandle& reader, size_t pieceSize, Bytes& data)
{
    Bytes piece(pieceSize);
    for (;;)
    {
        uint32_t count = 0;
        RETURN_IF_FAILED(reader.Read(piece, count));
        // A successful read of nothing would repeat without end, so it is answered as an error
        // that none of the tests expects.
        if (count == 0)
            return kPdfInternalError;
        data.insert(data.end(), piece.begin(), piece.begin() + count);
    }
}

// The second call proves that the end is answered again. It appends to the same buffer, so bytes
// delivered after the end would also spoil the caller's comparison.
Bytes ReadRest(PdfStreamReaderHandle& reader, size_t pieceSize)
{
    Bytes data;
    CHECK(ReadRest(reader, pieceSize, data) == kPdfEndOfData);
    CHECK(ReadRest(reader, pieceSize, data) == kPdfEndOfData);
    return data;
}

// Gives the data, having read it in every way.
Bytes ReadInEveryWay(PdfStreamReaderHandle& reader)
{
    // Rewinding from the middle of the data must start again at the first byte, so the reader is
    // moved forward 100 bytes first.
    uint32_t skipped = 0;
    REQUIRE_OK(reader.Skip(100, skipped));
    reader.Rewind();
    const Bytes data = ReadRest(reader, 8097);

    reader.Rewind();
    CHECK(ReadRest(reader, 1) == data);

    reader.Rewind();
    // The last pass switches the top filter to single bytes and skips 100 of them before reading,
    // so the stream must hold at least 100 bytes. The switch stays on when the function returns.
    reader.Top().singleByte = true;
    REQUIRE_OK(reader.Skip(100, skipped));
    CHECK(ReadRest(reader, 500) == Bytes(data.begin() + 100, data.end()));
    return data;
}

// The bits that pad a fax row are not defined.
Bytes WithoutPadding(Bytes rows)
{
    // A row has 126 bytes, and the mask 0xE0 keeps three bits of its last one: 125 * 8 + 3 = 1003
    // defined pixels. The expected files are not masked, so they must hold zeros in the other five
    // bits.
    constexpr size_t kRowBytes = 126;
    for (size_t last = kRowBytes - 1; last < rows.size(); last += kRowBytes)
        rows[last] &= 0xE0;
    return rows;
}

} // namespace

TEST_CASE_FIXTURE(Images, "fax data from Ghostscript gives its rows, and no more")
{
    std::vector<std::string> names = {"faxTrailing", "faxCounted", "faxOtherRows"};
    for (int i = 0; i < kFaxCases; ++i)
        names.push_back("fax" + std::to_string(i));
    for (const std::string& name : names)
    {
        INFO(name);
        const auto reader = Open(name);
        // The three special names are longer than five characters and "fax0" to "fax23" are not,
        // so four streams get the thorough reading and the others one pass in pieces of 999 bytes.
        const Bytes rows = name.size() > 5 || name == "fax23" ? ReadInEveryWay(*reader) : ReadRest(*reader, 999);
        CHECK(WithoutPadding(rows) == ReadFixture(name + ".expected"));
    }
}

TEST_CASE_FIXTURE(Images, "the other filters give what outside decoders give")
{
    for (const std::string name : {"jbig2", "jbig2Whole", "jpx", "dctGrey", "dctRgb", "dctProgressive", "dctStacked"})
    {
        INFO(name);
        // JPEG decoders may round the inverse transform differently, so two steps are allowed
        // there; the other formats must match exactly.
        const int tolerance = name.starts_with("dct") ? 2 : 0;
        CHECK(LargestDifference(ReadInEveryWay(*Open(name)), ReadFixture(name + ".expected")) <= tolerance);
    }
}

TEST_CASE_FIXTURE(Images, "a failure is answered again, never as a clean end")
{
    const std::pair<const char*, ResultCode> cases[] = {
        {"jbig2NoPage", kPdfStreamCorrupted},
        {"jbig2Cycle", kPdfLoadCycle},
        {"jpxBroken", kJpxBadData},
        {"dctArithmetic", kCodecUnsupportedFormat},
    };
    for (const auto& [name, failure] : cases)
    {
        const auto reader = Open(name);
        Bytes data;
        // Whatever was decoded before the failure is not compared; only the code counts, on the
        // first call, on the next one and after a rewind.
        CHECK(ReadRest(*reader, 10, data) == failure);
        CHECK(ReadRest(*reader, 10, data) == failure);
        reader->Rewind();
        CHECK(ReadRest(*reader, 10, data) == failure);
    }

    Owned<PdfStreamReaderHandle> reader;
    // Bad values of Columns are refused when the reader is made, before any data is read.
    CHECK(Stream("faxNoColumns").GetReader(reader) == kPdfInvalidPropertyValue);
    CHECK(Stream("faxNamedColumns").GetReader(reader) == kPdfInvalidPropertyValue);
}

TEST_CASE_FIXTURE(Images, "fax parameters are written back without their defaults")
{
    CHECK(Open("faxDefaults")->Top().MakeDecodeParms()->AsNull());
    CHECK(Open("faxCounted")->Top().MakeDecodeParms()->IsEqual(Stream("faxCounted").Dictionary().Get("DecodeParms")));

    // An integer is no flag.
    CHECK(Open("faxOtherRows")->Top().MakeDecodeParms()->AsDictionary()->Count() == 3);
    CHECK(SameFilter("fax0", "faxOtherRows"));
    CHECK_FALSE(SameFilter("fax0", "fax1"));
    CHECK_FALSE(SameFilter("fax0", "jpx"));
}

TEST_CASE_FIXTURE(Images, "JBIG2 globals are still described after decoding")
{
    const auto reader = Open("jbig2");
    ReadRest(*reader, 1000);
    CHECK(reader->Top().MakeDecodeParms()->IsEqual(Stream("jbig2").Dictionary().Get("DecodeParms")));
    // The comparison covers the filter and its parameters, not the data: jbig2NoPage cannot be
    // decoded and still has the same filter as jbig2.
    CHECK(reader->Top().IsSameFilter(&Open("jbig2NoPage")->Top()));
    CHECK_FALSE(SameFilter("jbig2", "jbig2Cycle"));
    CHECK_FALSE(SameFilter("jbig2Whole", "jbig2"));
    CHECK(Open("jbig2Whole")->Top().MakeDecodeParms()->AsNull());
}

TEST_CASE_FIXTURE(Images, "the colour transform comes from the Adobe segment, the dictionary or the components")
{
    const std::tuple<const char*, int32_t, int32_t> cases[] = {
        {"dctRgb", 1, 0}, {"dctYccPlain", 0, 0}, {"dctYcc", -1, 1}, {"dctGrey", -1, 0}};
    for (const auto& [name, before, after] : cases)
    {
        const auto reader = Open(name);
        CHECK(reader->Top().GetColorTransform() == before);
        uint32_t skipped = 0;
        // Skipping one byte makes the filter decode the start of the image. The answer for dctRgb
        // changes from 1 to 0 by it, while dctYccPlain stays at 0.
        CHECK_OK(reader->Skip(1, skipped));
        CHECK(reader->Top().GetColorTransform() == after);
    }
    // These two differ after decoding (0 and 1) but both answer -1 before it, which is when they
    // are compared here.
    CHECK(SameFilter("dctGrey", "dctYcc"));
    CHECK_FALSE(SameFilter("dctRgb", "dctYcc"));
}

TEST_CASE_FIXTURE(Images, "without memory the image is whole or reading fails")
{
    for (const std::string name : {"faxCounted", "jbig2", "jpx", "dctProgressive"})
    {
        INFO(name);
        // The expected bytes and the stream are fetched before allocations begin to fail, so that
        // only the reader and its filters are put to the test.
        const Bytes expected = ReadRest(*Open(name), 8097);
        const CPdfStream& stream = Stream(name);
        ForEachFailingAllocation([&] {
            Owned<PdfStreamReaderHandle> reader;
            Bytes data;
            const bool ended = Succeeded(stream.GetReader(reader)) && ReadRest(*reader, 8097, data) == kPdfEndOfData;
            // A run that reports the end of the data must have the whole image, so a shortened one
            // is caught; a run that fails is accepted only if an allocation really failed.
            CHECK((ended ? data == expected : FailingAllocation::HasFailed()));
        });
    }
}
