// Turns objects into PDF syntax. Stored profiles and jobs depend on the exact bytes.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/streams/stream.h"
#include "pdf/file/security/handler.h"

// What only the writer of a file can do for the serializer.
class PdfSerializerHost
{
public:
    // The entry whose number is to be printed for an indirect object.
    virtual ResultCode ResolveReference(PdfObjectHolder& holder, const PdfCrossRefEntry*& entry) = 0;
    virtual ResultCode WriteStreamObject(const CPdfStream& stream) = 0;

protected:
    ~PdfSerializerHost() = default;
};

// Text is gathered and reaches the output in one piece. The Put operations cannot fail: Flush tells whether all of
// their text found room.
class CPdfSerializer
{
public:
    // Without a host, references carry their present numbers and streams cannot be written.
    explicit CPdfSerializer(CStream& output, PdfSerializerHost* host = nullptr) : m_output(&output), m_host(host) {}

    CStream& Output() const { return *m_output; }
    void SetOutput(CStream& output) { m_output = &output; } // nothing may be waiting for a Flush

    // Writes the text gathered so far, and then the object.
    ResultCode Serialize(const CPdfObject* object);

    // Takes any mixture of texts and integers.
    template <typename... Pieces>
    void Put(const Pieces&... pieces)
    {
        (PutPiece(pieces), ...);
    }

    // For a number that is not negative, with leading zeros.
    void PutPadded(int64_t number, uint32_t digits);

    ResultCode Flush();
    StreamResult FlushAndTell();

    PdfRef<PdfObjectCipher> cipher; // encrypts the strings; may be null

private:
    void PutPiece(std::string_view text);
    void PutPiece(int64_t number) { PutPadded(number, 0); }
    void PutByte(uint8_t byte) { m_outOfMemory |= !m_text.Append(byte); }
    void PutHexByte(uint8_t byte);
    void PutName(std::string_view name);
    void PutLiteralString(ByteSpan bytes);
    void PutHexString(ByteSpan bytes);
    ResultCode PutObject(const CPdfObject& object);
    ResultCode PutReference(const CPdfObject& proxy);
    ResultCode PutReal(double value);
    ResultCode PutString(const CPdfString& string);
    ResultCode PutArray(const CPdfArray& array);
    ResultCode PutDictionary(const CPdfDictionary& dictionary);

    CStream* m_output;
    PdfSerializerHost* m_host;
    ByteBuffer m_text;
    ByteBuffer m_cipherText;
    bool m_outOfMemory = false;
};
