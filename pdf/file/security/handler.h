// The interfaces through which the library calls a security handler. It contains none: without one, objects are read
// and written as they are stored.
#pragma once

#include "foundation/bytes.h"
#include "pdf/objects/object.h"

// Objects with any role but the ordinary one are kept out of object streams.
enum class PdfObjectRole : uint8_t
{
    Ordinary = 0,
    ObjectStream = 1,
    XrefStream = 2,
    Encryption = 3,
    Metadata = 4,
    Catalog = 5,
    Signature = 6, // its "Contents" is never encrypted
    Special = 8,   // its body comes from the writer's writeSpecial callback
};

class PdfRefCounted
{
public:
    virtual void Release() = 0;

protected:
    ~PdfRefCounted() = default;
};

struct PdfReleaser
{
    void operator()(PdfRefCounted* object) const { object->Release(); }
};

// Holds one reference.
template <typename Interface>
using PdfRef = std::unique_ptr<Interface, PdfReleaser>;

// Encrypts or decrypts the strings of one indirect object.
class PdfObjectCipher : public PdfRefCounted
{
public:
    // Without an output, `count` receives the size of the result. With one, it brings the room and receives the size.
    virtual ResultCode Transform(ByteSpan bytes, uint8_t* output, uint32_t& count) = 0;
};

// Encrypts or decrypts the data of one stream, piece by piece.
class PdfStreamTransform : public PdfRefCounted
{
public:
    static constexpr ResultCode kFinished{0};
    static constexpr ResultCode kNeedsInput{1};
    static constexpr ResultCode kOutputFull{2};

    virtual void SetInput(ByteSpan data) = 0;
    virtual void SetOutput(MutableByteSpan buffer) = 0;
    virtual void Reset() = 0;
    virtual ResultCode Process() = 0; // one of the three above, or a failure
    virtual void EndInput() = 0;
    virtual uint32_t RemainingOutput() const = 0;
};

struct PdfStreamCryptParams
{
    uint32_t number = 0;
    uint32_t generation = 0;
    PdfObjectRole role = PdfObjectRole::Ordinary;
    bool useCryptFilter = false; // the stream's first filter is "Crypt"
    const CPdfObject* cryptFilterParams = nullptr;

    // The handler's answer for a stream that is written.
    Owned<CPdfObject> newCryptFilterParams;
    bool addCryptFilter = false;
};

// A transform or cipher that is left null means that the data passes unchanged.
class PdfCryptInterface : public PdfRefCounted
{
public:
    virtual ResultCode MakeStreamDecryptor(PdfRef<PdfStreamTransform>& decryptor,
                                           const PdfStreamCryptParams& params) = 0;
    virtual ResultCode MakeStreamEncryptor(PdfRef<PdfStreamTransform>& encryptor, PdfStreamCryptParams& params) = 0;
    virtual ResultCode MakeStringDecryptor(PdfRef<PdfObjectCipher>& cipher, uint32_t number, uint32_t generation) = 0;
    virtual ResultCode MakeStringEncryptor(PdfRef<PdfObjectCipher>& cipher, uint32_t number, uint32_t generation) = 0;

    // A dictionary that is left empty means that the file is not encrypted.
    virtual ResultCode FillEncryptionDictionary(CPdfDocument& document, CPdfDictionary& dictionary) = 0;
};

// What a document holds of a security handler.
struct PdfSecurityHandler
{
    PdfRef<PdfRefCounted> handler;
    uint32_t value = 0;
    PdfRef<PdfCryptInterface> cryptInterface;
};

// The handler with which a writer encrypts, or null. It holds no reference.
struct PdfCryptContext
{
    void Set(PdfCryptInterface* crypt) { cryptInterface = crypt; }

    PdfCryptInterface* cryptInterface = nullptr;
};
