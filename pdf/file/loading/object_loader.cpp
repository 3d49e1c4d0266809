#include "pdf/file/loading/object_loader.h"

#include "pdf/file/loading/object_stream.h"
#include "pdf/file/loading/stream_length.h"
#include "pdf/file/security/hooks.h"
#include "pdf/file/syntax/lexer.h"
#include "pdf/objects/objects.h"
#include "pdf/objects/stream.h"

namespace
{

// One load can need another: for a stream's length, its filters or an object stream. Honest files need three levels.
constexpr uint32_t kDeepestLoad = 16;

// Reads "n g obj ... endobj".
class PlainObjectReader
{
public:
    PlainObjectReader(PdfDocumentState& state, PdfCrossRefEntry& entry, PdfInputCursor& input)
        : m_state(state), m_entry(entry), m_lexer(input, &state.document, &state.budget)
    {
    }

    ResultCode Read(Owned<CPdfObject>& object);

private:
    ResultCode ReadHeader(int64_t position);
    bool IsMisplaced(ResultCode header) const;
    ResultCode ReadHeaderElsewhere(bool& vouched);
    ResultCode ReadBody(Owned<CPdfObject>& object);
    ResultCode ReadStream(Owned<CPdfObject>& object);
    ResultCode GetStatedLength(const CPdfDictionary& dictionary, int64_t start, std::optional<int64_t>& length);
    ResultCode VerifyLength(int64_t start, std::optional<int64_t>& length);
    void NoteMended();

    PdfDocumentState& m_state;
    PdfCrossRefEntry& m_entry;
    CPdfLexer m_lexer;
};

ResultCode PlainObjectReader::Read(Owned<CPdfObject>& object)
{
    ResultCode result = ReadHeader(m_entry.position);
    if (IsMisplaced(result))
    {
        const bool wrongNumber = result == kPdfInvalidObjectNumber;
        bool vouched = false;
        result = ReadHeaderElsewhere(vouched);
        // The table is wrong even where the object is found.
        if (!vouched)
            m_state.errorFlags |= wrongNumber ? PdfErrorFlags::WrongObjectNumber : PdfErrorFlags::UnreadableObject;
        if (Failed(result) && wrongNumber)
            return result;
    }
    if (result == kIoInvalidSeekPosition)
        result = kPdfInvalidObjectStructure;
    if (Succeeded(result))
        result = ReadBody(object);
    return Failed(result) ? m_state.Damaged(PdfErrorFlags::UnreadableObject, result) : result;
}

ResultCode PlainObjectReader::ReadHeader(int64_t position)
{
    int64_t generation = 0;
    RETURN_IF_FAILED(m_lexer.SeekTo(position));
    return m_lexer.ExpectObjectHeader(m_entry.number, generation);
}

bool PlainObjectReader::IsMisplaced(ResultCode header) const
{
    return !m_entry.section->writable && (header == kPdfInvalidObjectNumber || header == kPdfInvalidObjectStructure ||
                                          header == kIoInvalidSeekPosition);
}

// Looks where the scan of the whole file found the header, unless the object is the cross-reference stream of its own
// section: the chain that led to that stream vouches for its place, and nothing else reads its entry.
ResultCode PlainObjectReader::ReadHeaderElsewhere(bool& vouched)
{
    const PdfCrossRefSection& section = *m_entry.section;
    vouched = section.xrefStreamNumber == m_entry.number && section.xrefStreamOffset >= 0 &&
              Succeeded(ReadHeader(section.xrefStreamOffset));
    if (!vouched)
    {
        // A file that cannot be read through does not hold the object either.
        if (const ResultCode scanned = m_state.scan.Run(*m_state.sourceReader); Failed(scanned))
            return PdfIsOutOfMemory(scanned) ? scanned : kPdfInvalidObjectStructure;
        const PdfScanItem* found = m_state.scan.FindHeader(m_entry.number, m_entry.generation, m_entry.position);
        if (!found)
            return kPdfInvalidObjectStructure;
        RETURN_IF_FAILED(ReadHeader(found->offset));
    }
    // The entry keeps its position, which the order of the plain objects for measuring streams is built on; a load
    // that finds the object again is one search.
    m_entry.loadState = PdfLoadState::Mended;
    return kOk;
}

ResultCode PlainObjectReader::ReadBody(Owned<CPdfObject>& object)
{
    RETURN_IF_FAILED(m_lexer.ReadObject(object));
    const ResultCode closed = m_lexer.ExpectKeyword("endobj", kPdfInvalidObjectStructure);
    if (m_lexer.IsKeyword("stream") && PdfIsDirect(object.get(), PdfObjectKind::Dictionary))
        return ReadStream(object);
    if (closed != kPdfInvalidObjectStructure)
        return closed;
    NoteMended();
    return kOk;
}

ResultCode PlainObjectReader::ReadStream(Owned<CPdfObject>& object)
{
    Owned<CPdfDictionary> dictionary(object.release()->AsDictionary());
    RETURN_IF_FAILED(m_lexer.SkipToStreamData());
    const int64_t start = m_lexer.GetPosition();
    std::optional<int64_t> length;
    RETURN_IF_FAILED(GetStatedLength(*dictionary, start, length));
    if (!length)
    {
        RETURN_IF_FAILED(MeasureStreamLength(m_state, m_lexer, *m_entry.section, start, length.emplace()));
        RETURN_IF_FAILED(dictionary->Set("Length", MakeOwned<CPdfReference>(*length)));
        NoteMended();
    }
    object = MakeOwned<CPdfStream>(std::move(dictionary), start, *length);
    return PdfAllocated(object);
}

ResultCode PlainObjectReader::GetStatedLength(const CPdfDictionary& dictionary, int64_t start,
                                              std::optional<int64_t>& length)
{
    const CPdfObject* stated = dictionary.Get("Length");
    if (PdfObjectHolder* holder = PdfProxyTarget(stated))
    {
        if (const ResultCode loaded = holder->Load(); Failed(loaded))
            return PdfIsNoFaultOfTheData(loaded) ? loaded : kOk;
    }
    length = PdfStreamLength(stated);
    return length && !m_entry.section->writable ? VerifyLength(start, length) : kOk;
}

// Takes the length away when "endstream" does not follow it.
ResultCode PlainObjectReader::VerifyLength(int64_t start, std::optional<int64_t>& length)
{
    ResultCode result = PdfExpectEndOfStream(m_lexer, start, *length, m_state.source->GetSize());
    if (result == kPdfInvalidObjectStructure)
    {
        length.reset();
        return kOk;
    }
    RETURN_IF_FAILED(result);
    result = m_lexer.ExpectKeyword("endobj", kPdfInvalidObjectStructure);
    return result == kPdfInvalidObjectStructure ? m_state.Damaged(PdfErrorFlags::UnclosedObject, kOk) : result;
}

void PlainObjectReader::NoteMended()
{
    m_entry.loadState = PdfLoadState::Mended;
    m_state.errorFlags |= PdfErrorFlags::UnclosedObject;
}

ResultCode LoadObjectAt(PdfDocumentState& state, PdfCrossRefEntry& entry, PdfObjectHolder& holder)
{
    PdfBlockCursor blockReader(state.blockFile);
    PdfInputCursor* input =
        entry.section->writable ? static_cast<PdfInputCursor*>(&blockReader) : state.sourceReader.get();
    if (!input)
        return kPdfInternalError;
    Owned<CPdfObject> object;
    RETURN_IF_FAILED(PlainObjectReader(state, entry, *input).Read(object));
    if (const ResultCode result = DecryptLoadedObject(state, entry, *object); Failed(result))
        return state.Damaged(PdfErrorFlags::UnreadableObject, result);
    holder.Adopt(std::move(object));
    return kOk;
}

// What went wrong in an inner load for no fault of the file is the true reason when this one fails.
ResultCode LoadStored(PdfDocumentState& state, PdfCrossRefEntry& entry, PdfObjectHolder& holder)
{
    const ResultCode earlierFailure = std::exchange(state.loadFailure, kOk);
    holder.loading = true;
    ++state.loadDepth;
    ResultCode result =
        entry.type == PdfEntryType::InUse ? LoadObjectAt(state, entry, holder) : LoadFromObjectStream(state, entry);
    --state.loadDepth;
    holder.loading = false;

    if (Failed(result) && Failed(state.loadFailure))
        result = state.loadFailure;
    if (PdfIsNoFaultOfTheData(result))
        state.loadFailure = result;
    if (Failed(earlierFailure) && !PdfIsOutOfMemory(state.loadFailure))
        state.loadFailure = earlierFailure;
    return result;
}

ResultCode LoadFreeObject(PdfDocumentState& state, PdfObjectHolder& holder)
{
    auto null = MakeOwned<CPdfNull>();
    if (!null)
        return state.loadFailure = kPdfOutOfMemory;
    holder.Adopt(std::move(null));
    return kOk;
}

} // namespace

ResultCode PdfLoadObject(PdfDocumentState& state, PdfObjectHolder& holder)
{
    if (holder.object)
        return kOk;
    PdfCrossRefEntry& entry = *holder.StoredEntry();
    if (entry.type == PdfEntryType::Free)
        return LoadFreeObject(state, holder);
    if (entry.loadState == PdfLoadState::Failed)
        return kPdfInvalidObjectStructure;
    if (holder.loading || state.loadDepth == kDeepestLoad)
        return kPdfLoadCycle;

    const bool isReload = entry.HasLoaded();
    const PdfWorkBudget budget = state.budget;
    const ResultCode result = LoadStored(state, entry, holder);
    // An object may be unloaded and loaded again any number of times; the file pays for it once.
    if (isReload)
        state.budget = budget;

    if (Succeeded(result))
        entry.NoteLoaded();
    else if (!PdfIsOutOfMemory(result))
    {
        entry.loadState = PdfLoadState::Failed;
        if (isReload || result == kIoReadFault)
            state.errorFlags |= PdfErrorFlags::ReloadFailed;
    }
    return result;
}
