// One file in PDF syntax: its trailer and its indirect objects, which are loaded when they are first used.
#pragma once

#include "foundation/streams/stream.h"
#include "pdf/file/document_state.h"
#include "pdf/objects/objects.h"

enum class PdfReadMode : uint32_t
{
    Lazy = 0,
    FullLoad = 3, // also checks the page tree, so that damage there is repaired before the document is used
};

class CPdfDocument : public CMemObject
{
public:
    CPdfDocument() : m_state(*this) {}
    CPdfDocument(const CPdfDocument&) = delete;
    CPdfDocument& operator=(const CPdfDocument&) = delete;
    ~CPdfDocument();

    // Both empty the document first. A null stream stands for one that could not be made.
    ResultCode InitNew();
    ResultCode Read(Owned<CStream> stream, PdfReadMode mode = PdfReadMode::FullLoad);

    // Null when the document is empty.
    CPdfDictionary* Trailer() const { return m_state.Trailer(); }

    // The highest object number in use.
    uint32_t GetObjectCount() const;

    // Loading an object can add to them at any time.
    PdfErrorFlags ErrorFlags() const;
    void AddErrorFlags(PdfErrorFlags flags);

    // Null when there is no such object, or memory is short.
    PdfObjectHolder* GetHolder(uint32_t number);
    ResultCode LoadObject(PdfObjectHolder& holder);

    // Both answer null when memory is short, and for a null object. The first that is added to a document which
    // was read gives it a new trailer.
    Owned<CPdfObjectProxy> NewIndirectObject(PdfObjectKind kind);
    Owned<CPdfObjectProxy> AddIndirectObject(Owned<CPdfObject> object);

    // Makes the trailer's "ID" an array of two strings.
    ResultCode UpdateFileId(bool renewSecond = false);

    // No handler means that the document is saved unencrypted.
    void SetPendingSecurityHandler(PdfSecurityHandler handler = {});
    void ApplyPendingSecurityHandler();

    // The holder of the exclusive lock may lock again in either way.
    void LockExclusive() { m_state.lock.LockExclusive(); }
    void UnlockExclusive() { m_state.lock.UnlockExclusive(); }
    void LockShared() { m_state.lock.LockShared(); }
    void UnlockShared() { m_state.lock.UnlockShared(); }

    PdfDocumentState& State() { return m_state; }

private:
    void Reset();
    ResultCode StartIncrementalSection();
    ResultCode PushWritableSection(Owned<CPdfDictionary> trailer);

    PdfDocumentState m_state;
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
