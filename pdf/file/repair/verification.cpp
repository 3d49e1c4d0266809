/*
 * Checks a document's objects through the error flags they raise. WalkPageTree loads the page tree
 * with an explicit stack instead of recursion, so deep nesting cannot exhaust the call stack, and
 * uses marks on the holders to visit each node once. VerifyObjectOffsets loads nothing and
 * compares the header in the file with each entry in use. A walk can return kOk although damage
 * was flagged, so callers have to look at the flags as well.
 */
#include "pdf/file/repair/verification.h"

#include "foundation/scope_exit.h"
#include "pdf/objects/objects.h"

namespace
{

ResultCode PushIfUnvisited(CPtrArray<PdfObjectHolder>& stack, const CPdfObject* node)
{
    PdfObjectHolder* holder = PdfProxyTarget(node);
    if (!holder || holder->mark != PdfHolderMark::None)
        return kOk;
    // Marked when pushed and not when popped, so a node listed by several parents is on the stack
    // only once and a cycle comes to an end.
    holder->mark = PdfHolderMark::Visited;
    return PdfAllocated(stack.Append(holder));
}

PdfErrorFlags FlagForHeaderFailure(ResultCode failure)
{
    if (failure == kIoInvalidSeekPosition)
        return PdfErrorFlags::MalformedXref;
    if (failure == kPdfEndOfData)
        return PdfErrorFlags::UnreadableObject;
    return failure == kPdfInvalidObjectNumber ? PdfErrorFlags::WrongObjectNumber : PdfErrorFlags::ReadError;
}

ResultCode CheckHeaderAt(CPdfLexer& lexer, const PdfCrossRefEntry& entry, int64_t position)
{
    RETURN_IF_FAILED(lexer.SeekTo(position));
    int64_t generation = 0;
    const ResultCode result = lexer.ExpectObjectHeader(entry.number, generation);
    // A wrong generation counts like a wrong number: "7 1 obj" does not satisfy an entry for 7 0.
    if (Succeeded(result))
        return generation == entry.generation ? kOk : kPdfInvalidObjectNumber;
    if (!PdfIsDamagedObjectError(result))
        return result;
    // Tells a place with nothing left to read from one that holds something else;
    // FlagForHeaderFailure gives the two different flags.
    return lexer.ReachedEnd() ? kPdfEndOfData : kPdfInvalidObjectNumber;
}

// The chain that led to a cross-reference stream vouches for its place, which its own row may not give; nothing else
// reads that row.
bool IsOwnStreamAtItsPlace(CPdfLexer& lexer, const PdfCrossRefEntry& entry)
{
    const PdfCrossRefSection& section = *entry.section;
    return section.xrefStreamNumber == entry.number && section.xrefStreamOffset >= 0 &&
           Succeeded(CheckHeaderAt(lexer, entry, section.xrefStreamOffset));
}

} // namespace

ResultCode PdfObjectHeaderCheck(CPdfLexer& lexer, const PdfCrossRefEntry& entry)
{
    return CheckHeaderAt(lexer, entry, entry.position);
}

ResultCode WalkPageTree(PdfDocumentState& state)
{
    const CPdfDictionary* trailer = state.Trailer();
    if (!trailer)
        return kPdfInternalError;
    // The result is not needed. The call is there to load the dictionary, so that damage in it
    // shows up now.
    trailer->GetDictionary("Info");
    const CPdfDictionary* catalog = trailer->GetDictionary("Root");
    if (!catalog)
        return kPdfInvalidFileFormat;

    // Runs on every way out from here, including a failed push. Marks left behind would make a
    // later walk skip those nodes.
    const ScopeExit clearMarks([&] { state.firstSection->SetAllMarks(PdfHolderMark::None); });
    CPtrArray<PdfObjectHolder> stack;
    RETURN_IF_FAILED(PushIfUnvisited(stack, catalog->Get("Pages")));
    // Once the file is known to need a repair, walking on would tell nothing more.
    while (!stack.IsEmpty() && !state.HasErrors(PdfErrorFlags::NeedsRepair))
    {
        // The proxy is made from the last holder before Truncate takes that off the stack.
        CPdfObjectProxy node(*stack.Last());
        stack.Truncate(stack.Count() - 1);
        const CPdfDictionary* dictionary = node.AsDictionary();
        const CPdfArray* kids = dictionary ? dictionary->GetArray("Kids") : nullptr;
        if (!kids)
            continue;
        // Any number of nodes can share one array.
        if (Failed(state.budget.Spend(kids->Count())))
            break;
        for (const CPdfObject* kid : *kids)
            RETURN_IF_FAILED(PushIfUnvisited(stack, kid));
    }
    return kOk;
}

ResultCode VerifyObjectOffsets(PdfDocumentState& state)
{
    CPtrArray<PdfCrossRefEntry> entries;
    // Compressed objects have no header in the file, and neither free entries nor number 0 stand
    // for an object that could be checked.
    RETURN_IF_FAILED(state.firstSection->CollectEntries(
        entries, [](const PdfCrossRefEntry& entry) { return entry.type == PdfEntryType::InUse && entry.number != 0; }));
    CPdfLexer lexer(*state.sourceReader, nullptr, &state.budget);
    for (const PdfCrossRefEntry* entry : entries)
    {
        // The first entry that fails settles the matter, and the rest are not read. A
        // cross-reference stream gets a second try at the place where the chain found it.
        if (const ResultCode result = PdfObjectHeaderCheck(lexer, *entry);
            Failed(result) && !IsOwnStreamAtItsPlace(lexer, *entry))
            return state.Damaged(FlagForHeaderFailure(result), result);
    }
    return kOk;
}
