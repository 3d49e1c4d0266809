/*
 * Saves a small document with encryption and reads it back, using a toy cipher that shifts bytes
 * by the object's number. The handler makes a string cipher or a stream transform for an object,
 * and the library's writing and reading code drives them. The test encrypts one plain document in
 * both file layouts, reads intact and damaged copies, applies the handler and expects the plain
 * bytes again.
 */
#include "pdf/file/repair/repair.h"
#include "tests/pdf/support.h"

using namespace test;

namespace
{

// Adds the object's number to each byte, or takes it away.
class ShiftCipher final : public PdfObjectCipher, public CMemObject
{
public:
    explicit ShiftCipher(uint32_t shift) : m_shift(shift) {}

    void Release() override { delete this; }

    ResultCode Transform(ByteSpan bytes, uint8_t* output, uint32_t& count) override
    {
        // The size is set even when output is null, so a caller can ask for it before it has a
        // buffer.
        count = static_cast<uint32_t>(bytes.size());
        if (output)
            std::ranges::transform(bytes, output, [this](uint8_t byte) { return byte + m_shift; });
        // The sum is cut to a byte, so a negated number undoes the shift: for object 2, 'a'
        // becomes 'c', and adding 0xFFFFFFFE turns that back into 'a'.
        return kOk;
    }

private:
    uint32_t m_shift;
};

class ShiftTransform final : public PdfStreamTransform, public CMemObject
{
public:
    explicit ShiftTransform(uint32_t shift) : m_shift(shift) {}

    void Release() override { delete this; }
    void SetInput(ByteSpan data) override { m_input = data; }
    void SetOutput(MutableByteSpan buffer) override { m_output = buffer; }
    void Reset() override { m_ended = false; }
    void EndInput() override { m_ended = true; }
    uint32_t RemainingOutput() const override { return static_cast<uint32_t>(m_output.size()); }

    // Input and output advance in step. When the output fills first, the rest of m_input is kept,
    // and the next call goes on from there once SetOutput has given new room.
    ResultCode Process() override
    {
        for (; !m_input.empty(); m_input = m_input.subspan(1), m_output = m_output.subspan(1))
        {
            if (m_output.empty())
                return kOutputFull;
            m_output[0] = static_cast<uint8_t>(m_input[0] + m_shift);
        }
        return m_ended ? kFinished : kNeedsInput;
    }

private:
    uint32_t m_shift;
    ByteSpan m_input;
    MutableByteSpan m_output;
    bool m_ended = false;
};

class ShiftHandler final : public PdfCryptInterface
{
public:
    // The handler is a local of the test, so it must not delete itself as the ciphers do.
    void Release() override { ++releases; }

    ResultCode MakeStreamDecryptor(PdfRef<PdfStreamTransform>& decryptor, const PdfStreamCryptParams& params) override
    {
        // A stream with its own crypt filter gets no transform, which leaves its data unshifted.
        if (!params.useCryptFilter)
            decryptor.reset(new ShiftTransform(-params.number));
        return kOk;
    }

    // Metadata stays readable.
    ResultCode MakeStreamEncryptor(PdfRef<PdfStreamTransform>& encryptor, PdfStreamCryptParams& params) override
    {
        params.addCryptFilter = params.role == PdfObjectRole::Metadata;
        if (params.addCryptFilter)
            params.newCryptFilterParams = Parse("<</Name/Identity>>");
        else
            encryptor.reset(new ShiftTransform(params.number));
        return kOk;
    }

    ResultCode MakeStringDecryptor(PdfRef<PdfObjectCipher>& cipher, uint32_t number, uint32_t) override
    {
        cipher.reset(new ShiftCipher(-number));
        return kOk;
    }

    ResultCode MakeStringEncryptor(PdfRef<PdfObjectCipher>& cipher, uint32_t number, uint32_t) override
    {
        cipher.reset(new ShiftCipher(number));
        return kOk;
    }

    ResultCode FillEncryptionDictionary(CPdfDocument&, CPdfDictionary& dictionary) override
    {
        return dictionary.Set("O", CPdfString::Make(AsBytes("owner")));
    }

    int releases = 0;
};

} // namespace

TEST_CASE("a document goes through a security handler and back")
{
    ShiftHandler handler;
    CPdfDocument document;
    const std::string secret(1000, 's');
    REQUIRE_OK(ReadFile(document, MakeFile({"<</A(aaa)/B 2 0 R/C 3 0 R/Metadata 4 0 R>>", StreamBody("/T(ttt)", secret),
                                            "(hidden)", StreamBody("", "open")},
                                           "/ID[(a)(b)]/T(trailer)")));
    // This is already a saved form, so later saves of the same content can be compared with it
    // byte by byte.
    const std::string plain = SaveFile(document, kTableWriter);

    for (CPdfWriter writer : {kTableWriter, kStreamWriter})
    {
        REQUIRE_OK(ReadFile(document, plain));
        CHECK(document.State().status == PdfDocumentStatus::Ready);
        writer.security.Set(&handler);
        const std::string encrypted = SaveFile(document, writer);
        // The encryption dictionary takes number 1, which moves the catalog to 2 and the first
        // stream to 3. So aaa shifts by 2 to ccc, ttt by 3 to www, and the stream's s to v. The
        // strings of the trailer and of the encryption dictionary itself stay as they are.
        for (const char* part : {"1 0 obj\n<<\n/O (owner)", "/A (ccc)", "/T (www)", "vvvvv", "/T (trailer)", "\nopen\n",
                                 "/Filter [/Crypt]\n/Length 4\n/DecodeParms [<<\n/Name /Identity"})
            CHECK_MESSAGE(encrypted.find(part) != encrypted.npos, std::string(part));
        CHECK(encrypted.find("hidden") == encrypted.npos);

        // However it had to be read, the file is known to be encrypted.
        for (const std::string& file :
             {encrypted, Replace(encrypted, "startxref", ""), Replace(encrypted, "/Size ", "/Size 1"),
              Replace(encrypted, "\n2 0 obj", "\n2 1 obj")})
        {
            REQUIRE_OK(ReadFile(document, file));
            // The three damaged copies must leave error flags, and the intact one must not.
            CHECK((FlagsOf(document) == 0) == (file == encrypted));
            CHECK(document.State().status == PdfDocumentStatus::Encrypted);
            CHECK(SaveFile(document, kTableWriter, kPdfDocumentEncrypted).empty());

            document.SetPendingSecurityHandler({.cryptInterface = PdfRef<PdfCryptInterface>(&handler)});
            document.ApplyPendingSecurityHandler();
            // Packed objects lie inside encrypted object streams, so these are expanded after the
            // handler is in place.
            REQUIRE_OK(ExpandObjectStreamsAndFinish(document.State()));
            CHECK(SaveFile(document, kTableWriter) == plain);
            CPdfObject& dictionary = *document.Trailer()->Get("Encrypt");
            // Forces a second load with the handler active, to show that this dictionary's strings
            // bypass the cipher.
            dictionary.Unload();
            CHECK(Print(dictionary.AsDictionary()) == "<< /O (owner) >>");
        }
    }
    REQUIRE_OK(document.InitNew());
    // Two writers times four files hand over eight references. InitNew comes first so that the
    // document has dropped the last of them.
    CHECK(handler.releases == 8);
}
