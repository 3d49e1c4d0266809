/*
 * Empties, creates and reads a document, and adds indirect objects to it. InitNew and Read hold
 * the exclusive lock while they reset the state and fill it again. The objects live in a chain of
 * cross-reference sections with the newest in front; only a writable section takes new objects, so
 * the first addition to a document that was read pushes one, with a copy of the trailer. Flags,
 * holders and loads go through the critical section of the state.
 */
#include "pdf/file/document.h"

#include "foundation/md5.h"
#include "foundation/system/clock.h"
#include "pdf/file/loading/object_loader.h"
#include "pdf/file/reading/read_file.h"
#include "pdf/objects/stream.h"

namespace
{

constexpr uint32_t kFileIdParts = 2;

// A stream needs a dictionary with "Length" even when it has no data, so the generic maker does
// not do. Null when memory is short.
Owned<CPdfObject> MakeEmptyStream()
{
    auto dictionary = MakeOwned<CPdfDictionary>();
    if (!dictionary || Failed(dictionary->Set("Length", MakeOwned<CPdfInteger>(0))))
        return nullptr;
    return MakeOwned<CPdfStream>(std::move(dictionary), 0, 0);
}

template <typename Class>
Owned<CPdfObject> MakeEmpty()
{
    return MakeOwned<Class>();
}

// In the order of PdfObjectKind.
constexpr Owned<CPdfObject> (*kEmptyObjectMakers[])() = {
    MakeEmpty<CPdfNull>, MakeEmpty<CPdfInteger>,   MakeEmpty<CPdfReal>,       MakeEmpty<CPdfBoolean>,
    MakeEmpty<CPdfName>, MakeEmpty<CPdfString>,    MakeEmpty<CPdfDictionary>, MakeEmpty<CPdfArray>,
    MakeEmptyStream,     MakeEmpty<CPdfReference>,
};

// Hashes the low 32 bits of both addresses and then the performance counter. The addresses stay
// the same from call to call within one update, so it is the counter that tells two digests apart.
Md5Digest MakeFileIdDigest(const void* document, const void* array)
{
    Md5Context md5;
    for (const void* address : {document, array})
        Md5Update(md5, BytesOf(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address))));
    Md5Update(md5, BytesOf(ReadPerformanceCounter()));
    return Md5GetDigest(md5);
}

} // namespace

CPdfDocument::~CPdfDocument()
{
    Reset();
}

void CPdfDocument::Reset()
{
    // A handler that was set before InitNew or Read does not survive it. The security callback and
    // its context are not touched here and serve the next file too.
    m_state.pendingSecurity = {};
    m_state.security = {};
    m_state.SetSections(nullptr);
    m_state.sourceReader.reset();
    m_state.scan.Free();
    m_state.blockFile.Close();
    m_state.source.reset();
    m_state.status = PdfDocumentStatus::Empty;
    m_state.errorFlags = PdfErrorFlags::None;
    m_state.isFdf = false;
    m_state.encrypted = false;
    m_state.budget = {};
    m_state.loadFailure = kOk;
}

ResultCode CPdfDocument::InitNew()
{
    const PdfExclusiveLock lock(*this);
    Reset();
    // The status changes only after this succeeds, so a failure leaves the document Empty.
    RETURN_IF_FAILED(PushWritableSection(MakeOwned<CPdfDictionary>()));
    m_state.status = PdfDocumentStatus::Ready;
    return kOk;
}

ResultCode CPdfDocument::Read(Owned<CStream> stream, PdfReadMode mode)
{
    const PdfExclusiveLock lock(*this);
    Reset();
    // The old content is already gone when a null stream is refused.
    RETURN_IF_FAILED(PdfAllocated(stream));
    m_state.source = std::move(stream);
    return PdfReadFile(m_state, mode == PdfReadMode::FullLoad);
}

uint32_t CPdfDocument::GetObjectCount() const
{
    // The newest section speaks for the whole chain, because PushWritableSection hands the number
    // on.
    return m_state.firstSection ? m_state.firstSection->maxObjectNumber : 0;
}

PdfErrorFlags CPdfDocument::ErrorFlags() const
{
    const ScopedLock lock(m_state.lock.Section());
    return m_state.errorFlags;
}

void CPdfDocument::AddErrorFlags(PdfErrorFlags flags)
{
    const ScopedLock lock(m_state.lock.Section());
    m_state.errorFlags |= flags;
}

PdfObjectHolder* CPdfDocument::GetHolder(uint32_t number)
{
    const ScopedLock lock(m_state.lock.Section());
    PdfCrossRefEntry* entry = m_state.FindEntry(number);
    return entry ? entry->GetHolder() : nullptr;
}

ResultCode CPdfDocument::LoadObject(PdfObjectHolder& holder)
{
    // PdfLoadObject counts on its caller being inside the section.
    const ScopedLock lock(m_state.lock.Section());
    return PdfLoadObject(m_state, holder);
}

ResultCode CPdfDocument::StartIncrementalSection()
{
    // The clone keeps later trailer changes out of the trailer that was read.
    return Trailer() ? PushWritableSection(Trailer()->CloneDictionary()) : kPdfDocumentNotRead;
}

ResultCode CPdfDocument::PushWritableSection(Owned<CPdfDictionary> trailer)
{
    auto section = MakeOwned<PdfCrossRefSection>(this, true);
    // Nothing in the state has changed up to here, so a failure leaves the old chain whole. A
    // trailer that could not be made or cloned also ends here.
    RETURN_IF_FAILED(PdfAllocated(section && trailer));
    section->trailer = std::move(trailer);
    // Must come before the move below, which empties firstSection and would make the count 0.
    // After a file whose highest number is 12, the new section starts from 12.
    section->maxObjectNumber = GetObjectCount();
    section->older = std::move(m_state.firstSection);
    m_state.SetSections(std::move(section));
    return kOk;
}

Owned<CPdfObjectProxy> CPdfDocument::NewIndirectObject(PdfObjectKind kind)
{
    const auto index = static_cast<uint32_t>(kind);
    // A kind outside the table gives null, and so does a maker that ran out of memory, since
    // AddIndirectObject refuses a null object.
    return index < std::size(kEmptyObjectMakers) ? AddIndirectObject(kEmptyObjectMakers[index]()) : nullptr;
}

Owned<CPdfObjectProxy> CPdfDocument::AddIndirectObject(Owned<CPdfObject> object)
{
    if (!object || object->IsProxy() || !m_state.firstSection)
        return nullptr;
    // This happens once: the pushed section is writable and becomes firstSection, which the next
    // line reads afresh.
    if (!m_state.firstSection->writable && Failed(StartIncrementalSection()))
        return nullptr;
    Owned<CPdfObjectProxy> proxy = m_state.firstSection->AddObject(std::move(object));
    if (proxy)
        proxy->SetModified();
    return proxy;
}

ResultCode CPdfDocument::UpdateFileId(bool renewSecond)
{
    CPdfDictionary* trailer = Trailer();
    if (!trailer)
        return kOk;
    // An "ID" that is missing, of another kind or only a reference is replaced by a direct array.
    if (!PdfIsDirect(trailer->Get("ID"), PdfObjectKind::Array))
        RETURN_IF_FAILED(trailer->Set("ID", MakeOwned<CPdfArray>()));
    CPdfArray& id = *trailer->GetArray("ID");

    Md5Digest digest = MakeFileIdDigest(this, &id);
    // Strings that are present stay, except the second when it is to be renewed. Without an "ID"
    // and without renewal both parts get the same digest; with renewal the second gets one of its
    // own.
    for (uint32_t part = 0; part < kFileIdParts; ++part)
    {
        const bool renew = renewSecond && part == 1;
        if (PdfIsDirect(id.GetAt(part), PdfObjectKind::String) && !renew)
            continue;
        if (renew)
            digest = MakeFileIdDigest(this, &id);
        Owned<CPdfString> string = CPdfString::Make(digest);
        // The parts are filled in order, so Add puts a missing one at its own index: with one
        // string present, part 1 equals the count and is appended.
        RETURN_IF_FAILED(part < id.Count() ? id.SetAt(part, std::move(string)) : id.Add(std::move(string)));
    }
    return kOk;
}

void CPdfDocument::SetPendingSecurityHandler(PdfSecurityHandler handler)
{
    m_state.pendingSecurity = std::move(handler);
}

void CPdfDocument::ApplyPendingSecurityHandler()
{
    // A callback takes precedence and leaves the pending handler where it is. Otherwise the
    // handler is moved out, so a second call does not install it again.
    if (m_state.securityCallback)
        m_state.securityCallback(*this, m_state.securityContext);
    else if (m_state.pendingSecurity.cryptInterface)
        m_state.security = std::exchange(m_state.pendingSecurity, {});
}
