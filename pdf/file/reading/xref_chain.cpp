#include "pdf/file/reading/xref_chain.h"

#include "foundation/scope_exit.h"
#include "pdf/file/reading/xref_stream.h"
#include "pdf/file/reading/xref_table.h"
#include "pdf/file/syntax/lexer.h"

namespace
{

constexpr std::string_view kStartXref = "startxref";
constexpr uint32_t kSearchWindowSize = 4096;

// Sections are read and freed recursively, and every lookup walks their chain. A file with more is rebuilt.
constexpr uint32_t kMostSections = 256;

using Section = Owned<PdfCrossRefSection>;

// Running out of memory must not pass for damage.
ResultCode Tolerate(ResultCode result)
{
    return PdfIsOutOfMemory(result) ? result : AsWarning(result);
}

class XrefChainReader
{
public:
    explicit XrefChainReader(PdfDocumentState& state)
        : m_state(state), m_lexer(*state.sourceReader, nullptr, &state.budget)
    {
    }

    ResultCode FindStartXref(int64_t& offset);

    // Does nothing for an offset that is negative or has been read before, unless it is one of the sections that lead
    // to it: such a loop means that the table is damaged. `section` may be set in spite of a failure.
    ResultCode ReadXrefSection(int64_t offset, Section& section);

private:
    ResultCode ReadOffsetAt(int64_t position, int64_t& offset);
    ResultCode ReadFirstToken(int64_t offset);
    ResultCode ReadOlder(const CPdfDictionary& trailer, std::string_view key, PdfFileFeatures feature, Section& older);
    ResultCode FollowTrailer(PdfCrossRefSection& section);

    PdfDocumentState& m_state;
    CPdfLexer m_lexer;
    CArray<int64_t> m_visitedOffsets;
    CArray<int64_t> m_openOffsets; // of the section being read and of those whose links led to it
};

ResultCode XrefChainReader::ReadOffsetAt(int64_t position, int64_t& offset)
{
    RETURN_IF_FAILED(m_lexer.SeekTo(position));
    return m_lexer.ExpectInteger(offset, 0, kPdfXrefNotFound);
}

// Windows overlap by enough to hold a keyword that lies across their border.
ResultCode XrefChainReader::FindStartXref(int64_t& offset)
{
    char window[kSearchWindowSize];
    for (int64_t end = m_state.source->GetSize(); end >= std::ssize(kStartXref);)
    {
        const auto size = static_cast<uint32_t>(std::min<int64_t>(end, kSearchWindowSize));
        const int64_t start = end - size;
        RETURN_IF_FAILED(m_state.source->ReadAt(window, size, SeekOrigin::Begin, start));
        std::string_view text(window, size);
        for (size_t index; (index = text.rfind(kStartXref)) != text.npos; text = text.substr(0, index))
        {
            const ResultCode result = ReadOffsetAt(start + static_cast<int64_t>(index + kStartXref.size()), offset);
            if (result != kPdfXrefNotFound)
                return result;
        }
        end = start + std::ssize(kStartXref) - 1;
    }
    return kPdfXrefNotFound;
}

ResultCode XrefChainReader::ReadFirstToken(int64_t offset)
{
    if (offset >= m_state.source->GetSize() || m_visitedOffsets.Count() > kMostSections)
        return kPdfXrefNotFound;
    RETURN_IF_FAILED(m_lexer.SeekTo(offset));
    RETURN_IF_FAILED(m_lexer.ParseObject());
    return m_lexer.IsKeyword("xref") || m_lexer.GetInt() > 0 ? kOk : kPdfXrefNotFound;
}

ResultCode XrefChainReader::ReadXrefSection(int64_t offset, Section& section)
{
    if (offset < 0)
        return kOk;
    // Two revisions may both name one older section. A link back to a section that led here is a loop, and hides the
    // sections that it should have led to.
    if (m_openOffsets.Find(offset) != m_openOffsets.kNotFound)
        return m_state.Damaged(PdfErrorFlags::MalformedXref, kPdfInvalidXref);
    if (m_visitedOffsets.Find(offset) != m_visitedOffsets.kNotFound)
        return kOk;
    RETURN_IF_FAILED(PdfAllocated(m_visitedOffsets.Append(offset)));
    if (const ResultCode found = ReadFirstToken(offset); Failed(found))
        return m_state.Damaged(PdfErrorFlags::XrefNotFound, found);
    section = MakeOwned<PdfCrossRefSection>(&m_state.document, false);
    RETURN_IF_FAILED(PdfAllocated(section && m_openOffsets.Append(offset)));
    const ScopeExit closed([&] { m_openOffsets.Truncate(m_openOffsets.Count() - 1); });

    if (m_lexer.IsNumber())
    {
        section->xrefStreamNumber = static_cast<uint32_t>(m_lexer.GetInt());
        section->xrefStreamOffset = offset;
    }
    ResultCode result =
        m_lexer.IsNumber() ? ReadXrefStream(m_state, m_lexer, *section) : ReadXrefTable(m_state, m_lexer, *section);
    if (PdfIsOutOfMemory(result) || result == kPdfXrefNotFound)
        return result;
    RETURN_IF_FAILED(section->Normalize());
    if (section->trailer)
    {
        const ResultCode followed = FollowTrailer(*section);
        RETURN_IF_FAILED(followed);
        if (Succeeded(result))
            result = followed;
    }

    if (Failed(result) && section->Runs().empty())
    {
        if (!section->older)
            return result;
        section = std::move(section->older);
    }
    return AsWarning(result);
}

ResultCode XrefChainReader::ReadOlder(const CPdfDictionary& trailer, std::string_view key, PdfFileFeatures feature,
                                      Section& older)
{
    const CPdfObject* offset = trailer.Get(key);
    if (!offset)
        return kOk;
    m_state.fileFeatures |= feature;
    const ResultCode result = ReadXrefSection(offset->GetInt64(), older);
    if (Failed(result))
        older.reset();
    return Tolerate(result);
}

// A hybrid file's table marks free the objects that only its stream lists, so that a reader without streams skips
// them; the stream's rows stand in those places. A row that the table gives in use stays as it is.
ResultCode FillFreeRows(PdfCrossRefSection& table, const PdfCrossRefSection& stream)
{
    ResultCode result = kOk;
    stream.ForEachEntry([&](const PdfCrossRefEntry& row) {
        const PdfCrossRefEntry* hidden = table.GetEntry(row.number);
        if (Failed(result) || !hidden || hidden->type != PdfEntryType::Free || row.type == PdfEntryType::Free ||
            row.number == stream.xrefStreamNumber)
            return;
        result = table.Insert(MakeOwned<PdfCrossRefEntry>(row.number, row.type, row.position, row.generation));
    });
    return result;
}

// The stream of a hybrid file goes between its table and the revisions before it.
ResultCode XrefChainReader::FollowTrailer(PdfCrossRefSection& section)
{
    const ResultCode previous = ReadOlder(*section.trailer, "Prev", PdfFileFeatures::IncrementalUpdate, section.older);
    if (Failed(previous) || section.xrefStreamNumber != 0)
        return previous;

    Section hybrid;
    const ResultCode result = ReadOlder(*section.trailer, "XRefStm", PdfFileFeatures::Hybrid, hybrid);
    // When the stream could not be read, what stands in its place is an older revision, whose rows the table's free
    // rows outdate.
    if (hybrid && hybrid->xrefStreamOffset == section.trailer->Get("XRefStm")->GetInt64())
        RETURN_IF_FAILED(FillFreeRows(section, *hybrid));
    Section* tail = &hybrid;
    while (*tail)
        tail = &(*tail)->older;
    *tail = std::move(section.older);
    section.older = std::move(hybrid);
    return result != kOk ? result : previous;
}

// Compares the trailer's "Size" with the objects that the chain holds.
ResultCode CheckSize(PdfDocumentState& state, ResultCode result)
{
    int64_t count = int64_t{state.firstSection->maxObjectNumber} + 1;
    const CPdfObject* size = state.Trailer() ? state.Trailer()->Get("Size") : nullptr;
    if (size && size->IsIntegral())
    {
        if (size->GetInt64() < count)
            result = state.Damaged(PdfErrorFlags::Inconsistent, AsWarning(kPdfInvalidXref));
        else if (size->GetInt64() > count)
            return state.Damaged(PdfErrorFlags::MalformedXref, kPdfIncompleteXref);
    }
    if (state.firstSection->IsRangeCovered(1, static_cast<uint64_t>(count)))
        return result;
    if (!state.HasErrors(PdfErrorFlags::MalformedXref))
        state.errorFlags |= PdfErrorFlags::Inconsistent;
    return Failed(result) ? result : AsWarning(kPdfIncompleteXref);
}

} // namespace

ResultCode ReadCrossReference(PdfDocumentState& state)
{
    XrefChainReader reader(state);
    int64_t offset = 0;
    if (const ResultCode found = reader.FindStartXref(offset); Failed(found))
        return state.Damaged(PdfErrorFlags::XrefNotFound, found);
    state.startXrefOffset = offset;

    Section chain;
    const ResultCode result = reader.ReadXrefSection(offset, chain);
    if (!chain || result == kPdfXrefNotFound || PdfIsOutOfMemory(result))
        return state.Damaged(PdfErrorFlags::XrefNotFound, result);
    chain->UpdateMaxNumber();
    state.SetSections(std::move(chain));
    return CheckSize(state, result);
}
