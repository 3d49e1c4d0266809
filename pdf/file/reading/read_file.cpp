/*
 * Takes a file through a fixed order of steps: the header, the cross-reference sections with their
 * trailers, a repair where these show damage, and last the object streams. The steps share the
 * document state, whose error flags report damage apart from the result codes. An encrypted file
 * skips the last step and ends with a status of its own.
 */
#include "pdf/file/reading/read_file.h"

#include "pdf/file/reading/trailers.h"
#include "pdf/file/reading/xref_chain.h"
#include "pdf/file/repair/repair.h"
#include "pdf/file/repair/verification.h"

namespace
{

constexpr int64_t kHeaderSearchSize = 65536;
constexpr size_t kVersionLength = sizeof("1.5") - 1;

bool HasVersionMark(std::string_view text, std::string_view mark)
{
    const size_t index = text.find(mark);
    // The mark counts only with room for a version behind it, whose characters are not checked.
    // Only the first occurrence is tried.
    return index != text.npos && index + mark.size() + kVersionLength <= text.size();
}

// Offsets in the file are taken as they are, whatever comes before the header.
ResultCode CheckHeader(CStream& source, bool& isFdf)
{
    const int64_t size = std::min(source.GetSize(), kHeaderSearchSize);
    if (size <= 0)
        return kPdfInvalidFileFormat;
    ByteBuffer buffer;
    RETURN_IF_FAILED(PdfAllocated(buffer.Resize(static_cast<uint64_t>(size))));
    RETURN_IF_FAILED(source.ReadAt(buffer.Data(), buffer.Count(), SeekOrigin::Begin, 0));

    const std::string_view text = AsText(buffer.Span());
    if (HasVersionMark(text, "%PDF-"))
        return kOk;
    isFdf = HasVersionMark(text, "%FDF-");
    const size_t postScript = text.find("%!PS-Adobe-");
    // The second mark is sought from the PostScript one onwards, so "%!PS-Adobe-3.0 PDF-1.4"
    // passes.
    return isFdf || (postScript != text.npos && HasVersionMark(text.substr(postScript), "PDF-"))
               ? kOk
               : kPdfInvalidFileFormat;
}

ResultCode ReadStructure(PdfDocumentState& state, bool fullLoad)
{
    ResultCode result = ReadCrossReference(state);
    if (Succeeded(result))
        result = FinishSections(state, true);
    if (Succeeded(result) && fullLoad && !state.isFdf)
        result = state.encrypted ? VerifyObjectOffsets(state) : WalkPageTree(state);

    // Running out of memory says nothing about the file.
    if (PdfIsOutOfMemory(result) || PdfIsOutOfMemory(state.loadFailure))
        return kPdfOutOfMemory;
    // The flags outrank the result: a reading that succeeded but raised such a flag is still
    // repaired, and a failure without one is returned as it is.
    if (!state.isFdf)
        return state.HasErrors(PdfErrorFlags::NeedsRepair) ? Repair(state) : result;

    // A form-data file need not have a table.
    if (Succeeded(result))
        return result;
    // Drops what the failed attempt raised, so that PdfReadFile judges only the flags that the
    // repair itself sets.
    state.errorFlags = PdfErrorFlags::None;
    return Repair(state);
}

} // namespace

ResultCode PdfReadFile(PdfDocumentState& state, bool fullLoad)
{
    RETURN_IF_FAILED(CheckHeader(*state.source, state.isFdf));
    state.sourceReader = PdfStreamCursor::OverClone(*state.source);
    RETURN_IF_FAILED(PdfAllocated(state.sourceReader));
    state.budget = PdfWorkBudget::ForFile(state.source->GetSize());

    RETURN_IF_FAILED(ReadStructure(state, fullLoad));
    if (state.HasErrors(PdfErrorFlags::NeedsRepair))
        state.errorFlags |= PdfErrorFlags::Repaired;
    const ResultCode finished = state.encrypted ? kOk : ExpandObjectStreamsAndFinish(state);
    // Any other failure of the expansion is passed over, and the document still becomes ready.
    if (PdfIsOutOfMemory(finished) || PdfIsOutOfMemory(state.loadFailure))
        return kPdfOutOfMemory;
    state.status = state.encrypted ? PdfDocumentStatus::Encrypted : PdfDocumentStatus::Ready;
    return kOk;
}
