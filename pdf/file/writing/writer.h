// Saves a whole document: every indirect object that the trailer leads to, numbered anew from 1.
#pragma once

#include "foundation/progress.h"
#include "foundation/streams/stream.h"
#include "pdf/file/security/handler.h"

class CPdfSerializer;

struct PdfSaveProgress
{
    bool (*callback)(PdfSaveProgress& progress) = nullptr; // answers false to cancel
    ProgressKind event = ProgressKind::Begin;
    uint32_t done = 0;
    uint32_t total = 0;
    void* user = nullptr;
    int32_t lastShown = 0; // for the callback's own use; -1 at the begin event
};

struct PdfByteRange
{
    int64_t start = -1;
    int64_t end = -1;
};

// Tells a signer where the two values that it has to patch lie in the finished file.
struct PdfSignatureHook
{
    void (*callback)(PdfSignatureHook& hook) = nullptr;
    const CPdfObject* dictionary = nullptr; // the proxy of an object whose role is Signature or Special
    void* user = nullptr;
    CStream* output = nullptr;
    PdfByteRange contents;
    PdfByteRange byteRange;
};

class CPdfWriter
{
public:
    static constexpr uint32_t kFirstVersionWithStreams = 5;

    // The caller holds the document's exclusive lock, and `output` stands at position 0. A failure leaves what was
    // written in the output, and the document as it was. Objects that are not modified are unloaded on the way.
    // With `bindAfter` the document goes on with the new numbers and reads from a clone of `output`; proxies for
    // objects that were not written become invalid.
    ResultCode Save(CStream& output, CPdfDocument& document, bool bindAfter = false);

    uint32_t version = 4;          // the x of PDF 1.x
    bool useObjectStreams = false; // needs useXrefStream
    bool useXrefStream = false;    // needs kFirstVersionWithStreams
    PdfCryptContext security;

    // All optional.
    PdfSignatureHook* signature = nullptr;
    PdfSaveProgress* progress = nullptr;
    ResultCode (*writeSpecial)(CPdfSerializer& serializer, PdfCrossRefEntry& entry, void* context) = nullptr;
    ResultCode (*afterWrite)(CStream& output, int64_t position, void* context) = nullptr;
    void* callbackContext = nullptr;
    ResultCode (*beforeCommit)(void* context) = nullptr;
    void* beforeCommitContext = nullptr;
};
