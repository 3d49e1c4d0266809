// One file in PDF syntax: its trailer and its indirect objects, which are loaded when they are first used.
#pragma once

#include "foundation/streams/stream.h"
#include "pdf/file/error_flags.h"
#include "pdf/file/security.h"
#include "pdf/objects/objects.h"

enum class PdfReadMode : uint32_t
{
    Lazy = 0,
    FullLoad = 3, // also checks the page tree, so that damage there is repaired before the document is used
};

class CPdfDocument : public CMemObject
{
public:
    CPdfDocument();
    CPdfDocument(const CPdfDocument&) = delete;
    CPdfDocument& operator=(const CPdfDocument&) = delete;
    ~CPdfDocument();

    // Both empty the document first.
    ResultCode InitNew();
    ResultCode Read(Owned<CStream> stream, PdfReadMode mode = PdfReadMode::FullLoad);

    // Null when the document is empty.
    CPdfDictionary* Trailer() const;

    // The highest object number in use.
    uint32_t GetObjectCount() const;

    // Loading an object can add to them at any time.
    PdfErrorFlags ErrorFlags() const;

    // Both answer null when memory is short, and for a null object.
    Owned<CPdfObjectProxy> NewIndirectObject(PdfObjectKind kind);
    Owned<CPdfObjectProxy> AddIndirectObject(Owned<CPdfObject> object);

    // Makes the trailer's "ID" an array of two strings.
    ResultCode UpdateFileId(bool renewSecond = false);

    // No handler means that the document is saved unencrypted.
    void SetPendingSecurityHandler(PdfSecurityHandler handler = {});

    // The holder of the exclusive lock may lock again in either way.
    void LockExclusive();
    void UnlockExclusive();
};

class [[nodiscard]] PdfExclusiveLock
{
public:
    explicit PdfExclusiveLock(CPdfDocument& document) : m_document(document) { document.LockExclusive(); }
    PdfExclusiveLock(const PdfExclusiveLock&) = delete;
    PdfExclusiveLock& operator=(const PdfExclusiveLock&) = delete;
    ~PdfExclusiveLock() { m_document.UnlockExclusive(); }

private:
    CPdfDocument& m_document;
};
