// All that a document holds, for the parts of the library that read, mend and write it.
#pragma once

#include "pdf/file/document_lock.h"
#include "pdf/file/error_flags.h"
#include "pdf/file/object_table.h"
#include "pdf/file/repair/file_scan.h"
#include "pdf/file/syntax/input_cursors.h"
#include "pdf/work_budget.h"

enum class PdfDocumentStatus : uint32_t
{
    Empty = 0,
    Encrypted = 2, // read, but its objects load as they are stored until it has a security handler
    Ready = 3,
};

enum class PdfFileFeatures : uint32_t
{
    None = 0,
    XrefTable = 0x1,
    XrefStream = 0x2,
    Hybrid = 0x4,
    IncrementalUpdate = 0x8,
    ObjectStreams = 0x10,
};
DEFINE_FLAG_OPERATORS(PdfFileFeatures)

// Guarded by the section of `lock`.
struct PdfDocumentState
{
    explicit PdfDocumentState(CPdfDocument& document) : document(document) {}

    // The newest trailer. Null for an empty document.
    CPdfDictionary* Trailer() const { return firstSection ? firstSection->trailer.get() : nullptr; }
    PdfCrossRefEntry* FindEntry(uint32_t number) const;
    bool HasErrors(PdfErrorFlags flags) const { return HasFlag(errorFlags, flags); }

    // Records what is wrong and passes the result on.
    ResultCode Damaged(PdfErrorFlags flags, ResultCode result);

    void SetSections(Owned<PdfCrossRefSection> chain);
    ResultCode OpenBlockFile();

    // Null when there is nothing to decrypt, or nothing to do it with.
    PdfCryptInterface* Decrypter() const { return encrypted ? security.cryptInterface.get() : nullptr; }

    CPdfDocument& document;
    PdfDocumentLock lock;
    PdfDocumentStatus status = PdfDocumentStatus::Empty;

    Owned<CStream> source;
    Owned<PdfStreamCursor> sourceReader; // over a clone of the source; whoever uses it seeks first
    PdfBlockFile blockFile;
    Owned<PdfCrossRefSection> firstSection;

    int64_t startXrefOffset = -1;
    PdfFileFeatures fileFeatures = PdfFileFeatures::None;
    PdfErrorFlags errorFlags = PdfErrorFlags::None;
    bool isFdf = false;
    bool encrypted = false;

    PdfWorkBudget budget;
    uint32_t loadDepth = 0;

    // Set when a load fails for want of memory or for a read error. A proxy cannot pass that on, so an operation
    // that looks through proxies clears this first and checks it at its end.
    ResultCode loadFailure = kOk;

    // The plain objects in file order; made when a stream first has to be measured.
    CPtrArray<PdfCrossRefEntry> entriesByPosition;

    // Made when the table first proves wrong.
    PdfFileScan scan;

    PdfSecurityHandler security;
    PdfSecurityHandler pendingSecurity;
    void (*securityCallback)(CPdfDocument& document, void* context) = nullptr;
    void* securityContext = nullptr;
};
