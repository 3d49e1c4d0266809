/*
 * Loads objects that are stored together in an object stream. The entry of a compressed object
 * holds the number of its container in place of a file position. The container is loaded like any
 * other object, its data is decoded, and the pairs of number and offset at its start are listed;
 * the same lexer then goes on to the members themselves. Loading and listing share this path and
 * differ only in the work they pass in.
 */
#include "pdf/file/loading/object_stream.h"

#include "foundation/checked.h"
#include "pdf/file/syntax/lexer.h"
#include "pdf/objects/stream.h"

namespace
{

struct Member
{
    uint32_t number;
    int64_t place; // in the decoded data
};

// Whatever is wrong with the data makes it a bad object stream; what is wrong with the machine keeps its own code.
ResultCode BadObjectStream(PdfDocumentState& state, ResultCode cause)
{
    // LoadFromObjectStream gives kPdfInvalidObjectNumber when the stream was read but did not
    // yield the wanted object, so that code is kept as well.
    const bool keepCause = PdfIsNoFaultOfTheData(cause) || cause == kPdfInvalidObjectNumber;
    return state.Damaged(PdfErrorFlags::BadObjectStream, keepCause ? cause : kPdfInvalidObjectStream);
}

ResultCode ReadMembers(CPdfLexer& lexer, int32_t count, int64_t first, CArray<Member>& members)
{
    // The list grows with the pairs that are really there, so a huge "N" in a short stream
    // reserves nothing up front. Pairs read before a failure stay in the list.
    for (int32_t i = 0; i < count; ++i)
    {
        int64_t number = 0;
        int64_t offset = 0;
        RETURN_IF_FAILED(lexer.ExpectInteger(number, 1, kPdfInvalidObjectStream));
        RETURN_IF_FAILED(lexer.ExpectInteger(offset, 0, kPdfInvalidObjectStream));
        // Offsets count from "First": with "First" 20 and offset 15 the member is at 35. A sum
        // that overflows gives no place, and the range check keeps the cast below from cutting a
        // number short.
        const std::optional<int64_t> place = CheckedSum<int64_t>(first, offset);
        if (!place || number > UINT32_MAX)
            return kPdfInvalidObjectStream;
        RETURN_IF_FAILED(PdfAllocated(members.Append({static_cast<uint32_t>(number), *place})));
    }
    return kOk;
}

// Lists the members of a loaded object stream, and then lets `work` go on with the lexer.
template <typename Work>
ResultCode ReadDecoded(PdfDocumentState& state, const CPdfStream& stream, CArray<Member>& members, Work work)
{
    const CPdfObject* count = stream.Dictionary().Get("N");
    const CPdfObject* first = stream.Dictionary().Get("First");
    // A count of zero is refused like a missing one.
    if (!count || !count->AsInteger() || count->GetInt() <= 0 || !first || !first->IsIntegral() ||
        first->GetInt64() <= 0)
        return kPdfInvalidObjectStream;

    // Declared before the cursor and the lexer, which read through it, so that it outlives them.
    Owned<PdfStreamReaderHandle> data;
    RETURN_IF_FAILED(stream.GetReader(data, CPdfStream::kAllFilters, &state.budget));
    PdfHandleCursor input(*data);
    CPdfLexer lexer(input, &state.document, &state.budget);
    RETURN_IF_FAILED(ReadMembers(lexer, count->GetInt(), first->GetInt64(), members));
    RETURN_IF_FAILED(work(lexer));

    // The checksum of compressed data comes last. The members stay usable, but the caller can learn of the damage.
    const ResultCode rest = PdfForEachBlock(*data, [&](ByteSpan block) { return state.budget.Spend(block.size()); });
    if (PdfIsOutOfMemory(rest))
        return rest;
    if (Failed(rest))
        state.errorFlags |= PdfErrorFlags::Inconsistent;
    return kOk;
}

template <typename Work>
ResultCode OpenObjectStream(PdfDocumentState& state, PdfCrossRefEntry& container, CArray<Member>& members, Work work)
{
    PdfObjectHolder* holder = container.GetHolder();
    ResultCode result = holder ? holder->Load() : kPdfOutOfMemory;
    if (Succeeded(result))
    {
        const CPdfStream* stream = holder->object->AsStream();
        // The table named an object that is no stream, so the blame goes to the table and not to
        // an object stream.
        if (!stream)
            return state.Damaged(PdfErrorFlags::MalformedXref, kPdfInvalidObjectStructure);
        result = ReadDecoded(state, *stream, members, work);
    }
    return Failed(result) ? BadObjectStream(state, result) : kOk;
}

// A member that is not well formed stays unloaded, and does not take the others with it.
ResultCode LoadMember(CPdfLexer& lexer, const Member& member, const PdfCrossRefEntry& wanted)
{
    PdfCrossRefEntry* entry = wanted.section->FindEntry(member.number);
    // The table decides, not the stream. If stream 7 lists object 12 but the entry of 12 names
    // stream 9, the copy in 7 is passed over.
    if (!entry || entry->type != PdfEntryType::Compressed || entry->position != wanted.position)
        return kOk;
    PdfObjectHolder* holder = entry->GetHolder();
    RETURN_IF_FAILED(PdfAllocated(holder));
    // A loaded object is not replaced. When the stream lists a number twice, the first copy that
    // loads wins.
    if (holder->object)
        return kOk;

    Owned<CPdfObject> object;
    ResultCode result = lexer.SkipTo(member.place);
    if (Succeeded(result))
        result = lexer.ReadObject(object);
    // Bad syntax or a place past the end of the data costs this member only; other failures stop
    // the whole pass.
    if (Failed(result))
        return result == kPdfInvalidObjectStructure || result == kPdfEndOfData ? kOk : result;
    holder->Adopt(std::move(object));
    // PdfLoadObject notes only the object it was asked for, so those loaded along with it are
    // noted here.
    entry->NoteLoaded();
    return kOk;
}

} // namespace

ResultCode LoadFromObjectStream(PdfDocumentState& state, PdfCrossRefEntry& entry)
{
    // Clamping keeps an oversized value from wrapping round to the number of some other object, as
    // 4294967301 would to 5.
    PdfCrossRefEntry* container = state.FindEntry(ClampToUInt32(entry.position));
    if (!container)
        return state.Damaged(PdfErrorFlags::MalformedXref | PdfErrorFlags::MissingObject, kPdfInvalidObjectStructure);

    CArray<Member> members;
    const ResultCode result = OpenObjectStream(state, *container, members, [&](CPdfLexer& lexer) {
        // One decoding serves all members; loading them singly could decode a stream of 100
        // objects 100 times.
        for (const Member& member : members)
            RETURN_IF_FAILED(LoadMember(lexer, member, entry));
        return entry.holder->object ? kOk : kPdfInvalidObjectNumber;
    });
    // Memory may run out on another member after the wanted one was loaded. The result is then
    // kOk, and loadFailure is what still tells of it.
    if (PdfIsOutOfMemory(result))
        state.loadFailure = result;
    return entry.holder->object ? kOk : result;
}

ResultCode ListObjectStream(PdfDocumentState& state, PdfCrossRefEntry& container, CArray<uint32_t>& numbers)
{
    CArray<Member> members;
    // The members are listed before the work runs, so they can be handed out even when the result
    // is a failure.
    const ResultCode result = OpenObjectStream(state, container, members, [](CPdfLexer&) { return kOk; });
    RETURN_IF_FAILED(PdfAllocated(numbers.Resize(members.Count())));
    std::ranges::transform(members, numbers.begin(), &Member::number);
    return result;
}
