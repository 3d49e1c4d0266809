/*
 * Finds out where the data of a stream ends. A stated length is accepted when "endstream" follows
 * the data it covers; without a usable one, the data is searched for that keyword, no further than
 * the next object that is really in its place. The functions move the lexer they are given, so
 * callers must not count on its position.
 */
#include "pdf/file/loading/stream_length.h"

#include "pdf/file/repair/verification.h"

namespace
{

constexpr std::string_view kEndStream = "endstream";

ResultCode SortEntriesByPosition(PdfDocumentState& state)
{
    CPtrArray<PdfCrossRefEntry> entries;
    RETURN_IF_FAILED(state.firstSection->CollectEntries(entries, [](const PdfCrossRefEntry& entry) {
        // Positions in a writable section refer to the block file, not to the source.
        return entry.type == PdfEntryType::InUse && !entry.section->writable;
    }));
    std::ranges::sort(entries, {}, &PdfCrossRefEntry::position);
    state.entriesByPosition = std::move(entries);
    return kOk;
}

// The position of the first object from `start` on that really is where its entry says; else the end of the file.
ResultCode NextObjectOffset(PdfDocumentState& state, CPdfLexer& lexer, int64_t start, int64_t& offset)
{
    if (state.entriesByPosition.IsEmpty())
        RETURN_IF_FAILED(SortEntriesByPosition(state));
    const auto& entries = state.entriesByPosition;
    offset = state.source->GetSize();
    for (auto next = std::ranges::lower_bound(entries, start, {}, &PdfCrossRefEntry::position);
         next != entries.end() && (*next)->position < offset; ++next)
    {
        RETURN_IF_FAILED(state.budget.Spend(PdfWorkBudget::kEntryCost));
        // A loaded entry has proved its position. A mended one may have been found elsewhere, so
        // its header is checked again.
        const ResultCode found = (*next)->loadState == PdfLoadState::Loaded ? kOk : PdfObjectHeaderCheck(lexer, **next);
        if (PdfIsOutOfMemory(found))
            return found;
        // This also ends the loop. With start 500 and entries at 620 and 900, a wrong header at
        // 620 is passed over and 900 becomes the offset.
        if (Succeeded(found))
            offset = (*next)->position;
    }
    return kOk;
}

} // namespace

std::optional<int64_t> PdfStreamLength(const CPdfObject* length)
{
    return length && length->IsIntegral() && length->GetInt64() >= 0 ? std::optional(length->GetInt64()) : std::nullopt;
}

ResultCode PdfExpectEndOfStream(CPdfLexer& lexer, int64_t start, int64_t length, int64_t fileSize)
{
    // Subtracting avoids the overflow that start + length could have with a huge length. With
    // start 400 in a file of 1000 bytes, 600 passes and 601 does not.
    if (length > fileSize - start)
        return kPdfInvalidObjectStructure;
    RETURN_IF_FAILED(lexer.SeekTo(start + length));
    return lexer.ExpectKeyword(kEndStream, kPdfInvalidObjectStructure);
}

ResultCode MeasureStreamLength(PdfDocumentState& state, CPdfLexer& lexer, const PdfCrossRefSection& section,
                               int64_t start, int64_t& length)
{
    int64_t end = INT64_MAX;
    if (!section.writable)
        RETURN_IF_FAILED(NextObjectOffset(state, lexer, start, end));
    // A negative start would overflow the subtraction when end is INT64_MAX.
    const int64_t bound = end - std::max<int64_t>(start, 0);

    int64_t left = bound;
    for (int64_t resume = start;;)
    {
        RETURN_IF_FAILED(lexer.SeekTo(resume));
        ResultCode result = lexer.SkipPast(kEndStream, left);
        // What was used up includes the keyword, whose 9 bytes come off below. With a bound of 100
        // and "endstream" 50 bytes in, left is 41 and the length goes from 59 to 50.
        length = bound - left;
        if (Failed(result))
            return result == kPdfEndOfData ? AsWarning(kPdfInvalidObjectStructure) : result;
        // Taken before the next keyword is read. An "endstream" without "endobj" behind it may
        // belong to the data, so the search goes on from here.
        resume = lexer.GetPosition();
        result = lexer.ExpectKeyword("endobj", kPdfInvalidObjectStructure);
        length -= std::ssize(kEndStream);
        if (result != kPdfInvalidObjectStructure)
            return result;
    }
}
