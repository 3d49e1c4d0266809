/*
 * Turns a cross-reference stream into entries of a section. ReadXrefStream first lets ReadUpToData
 * consume the rest of the object's header and the dictionary, which leaves the lexer at the first
 * byte of data. ReadData then sets up a temporary stream over that position and passes its decoded
 * bytes to RowReader, which cuts them into rows of fixed width. The dictionary becomes the
 * section's trailer before the data is touched, because the length and the row layout are taken
 * from it.
 */
#include "pdf/file/reading/xref_stream.h"

#include "pdf/file/loading/stream_length.h"
#include "pdf/objects/stream.h"

#include <array>

namespace
{

constexpr uint32_t kFieldCount = 3;
constexpr uint32_t kWidestField = 32;

// The dictionary's references are still tokens, so all that passes the checks here is direct.
class RowReader
{
public:
    RowReader(PdfDocumentState& state, PdfCrossRefSection& section, PdfStreamReaderHandle& data)
        : m_state(state), m_section(section), m_data(data)
    {
    }

    ResultCode ReadAll(const CPdfDictionary& dictionary);

private:
    bool TakeWidths(const CPdfArray* widths);
    ResultCode ReadSubsection(int32_t first, int32_t count);
    ResultCode ReadRow(uint32_t number);

    PdfDocumentState& m_state;
    PdfCrossRefSection& m_section;
    PdfStreamReaderHandle& m_data;
    std::array<uint32_t, kFieldCount> m_widths{};
};

bool IsValidIndex(const CPdfArray* index)
{
    if (!index || index->Count() % 2 != 0 || !index->AllOfKind(PdfObjectKind::Integer))
        return false;
    for (uint32_t i = 0; i < index->Count(); i += 2)
    {
        // With both values limited to positive int32_t numbers, the highest object number a pair
        // can name is 2147483647 + 2147483646 = 4294967293, so the sum in ReadSubsection fits in
        // uint32_t.
        if (index->GetAt(i)->GetInt() < 0 || index->GetAt(i + 1)->GetInt() < 1)
            return false;
    }
    return true;
}

bool RowReader::TakeWidths(const CPdfArray* widths)
{
    if (!widths || widths->Count() != kFieldCount || !widths->AllOfKind(PdfObjectKind::Integer))
        return false;
    for (uint32_t i = 0; i < kFieldCount; ++i)
        m_widths[i] = static_cast<uint32_t>(widths->GetAt(i)->GetInt());
    // The cast has made a negative width huge, -1 being 4294967295, so it fails the upper limit.
    // That limit also keeps a row inside the fixed buffer of ReadRow. The first and third widths
    // may be 0, since ReadRow has a default for both.
    return m_widths[1] != 0 && std::ranges::max(m_widths) <= kWidestField;
}

ResultCode RowReader::ReadAll(const CPdfDictionary& dictionary)
{
    const int32_t size = dictionary.GetIntOr("Size", 0);
    if (!PdfIsName(dictionary.Get("Type"), "XRef") || size <= 0 || !TakeWidths(dictionary.GetArray("W")))
        return kPdfInvalidXref;
    // Size gives the number of rows only when there is no Index at all. An Index that is present
    // but unusable is an error.
    if (!dictionary.Get("Index"))
        return ReadSubsection(0, size);

    const CPdfArray* index = dictionary.GetArray("Index");
    if (!IsValidIndex(index))
        return kPdfInvalidXref;
    // The subsections share one reader and their rows follow each other without a gap, so they
    // have to be read in the order of Index.
    for (uint32_t i = 0; i < index->Count(); i += 2)
        RETURN_IF_FAILED(ReadSubsection(index->GetAt(i)->GetInt(), index->GetAt(i + 1)->GetInt()));
    return kOk;
}

ResultCode RowReader::ReadSubsection(int32_t first, int32_t count)
{
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i)
        RETURN_IF_FAILED(ReadRow(static_cast<uint32_t>(first) + i));
    return kOk;
}

ResultCode RowReader::ReadRow(uint32_t number)
{
    uint8_t row[kFieldCount * kWidestField];
    // A read may bring fewer bytes than asked for, so this goes on until the row is full. Widths
    // of 1, 2 and 1 make a row of 4 bytes. Data that ends before the promised rows do makes the
    // section invalid.
    for (MutableByteSpan missing(row, m_widths[0] + m_widths[1] + m_widths[2]); !missing.empty();)
    {
        uint32_t count = 0;
        const ResultCode result = m_data.Read(missing, count);
        RETURN_IF_FAILED(result == kPdfEndOfData ? kPdfInvalidXref : result);
        missing = missing.subspan(count);
    }
    std::array<uint64_t, kFieldCount> fields{};
    const uint8_t* next = row;
    for (uint32_t i = 0; i < kFieldCount; ++i)
    {
        // The highest byte comes first: 01 2C gives 1 * 256 + 44 = 300. A field of width 0 stays
        // 0.
        for (uint32_t bytes = 0; bytes < m_widths[i]; ++bytes)
            fields[i] = fields[i] << 8 | *next++;
    }

    const PdfEntryType type = m_widths[0] == 0 ? PdfEntryType::InUse : static_cast<PdfEntryType>(fields[0] & 0xFF);
    if (type > PdfEntryType::Compressed)
        return kPdfInvalidXref;
    if (type == PdfEntryType::Compressed)
        m_state.fileFeatures |= PdfFileFeatures::XrefStream | PdfFileFeatures::ObjectStreams;
    const uint16_t generation = m_widths[2] == 1 && fields[2] == UINT8_MAX ? PdfCrossRefEntry::kLastGeneration
                                                                           : static_cast<uint16_t>(fields[2]);
    // Charged before the entry is allocated, so that the budget limits how many entries a file can
    // claim.
    RETURN_IF_FAILED(m_state.budget.Spend(PdfWorkBudget::kEntryCost));
    return m_section.Append(MakeOwned<PdfCrossRefEntry>(number, type, static_cast<int64_t>(fields[1]), generation));
}

ResultCode ReadUpToData(CPdfLexer& lexer, PdfCrossRefSection& section)
{
    int64_t generation = 0;
    RETURN_IF_FAILED(lexer.ExpectInteger(generation, 0, kPdfXrefNotFound));
    RETURN_IF_FAILED(lexer.ExpectKeyword("obj", kPdfXrefNotFound));
    RETURN_IF_FAILED(lexer.ReadDictionary(section.trailer, kPdfXrefNotFound));
    RETURN_IF_FAILED(lexer.ExpectKeyword("stream", kPdfXrefNotFound));
    return lexer.SkipToStreamData();
}

ResultCode ReadData(PdfDocumentState& state, PdfCrossRefSection& section, int64_t start)
{
    const std::optional<int64_t> length = PdfStreamLength(section.trailer->Get("Length"));
    if (!length)
        return kPdfInvalidObjectStructure;
    // The stream takes over the dictionary it is given, while the section has to keep its trailer,
    // hence the copy.
    Owned<CPdfDictionary> dictionary = section.trailer->CloneDictionary();
    RETURN_IF_FAILED(PdfAllocated(dictionary));

    // A stream finds its document through an entry, and this one has none in the table yet.
    PdfCrossRefEntry entry(section.xrefStreamNumber, PdfEntryType::InUse);
    entry.section = &section;
    RETURN_IF_FAILED(PdfAllocated(entry.GetHolder()));
    CPdfStream stream(std::move(dictionary), start, *length);
    stream.SetOwner(entry.holder);
    Owned<PdfStreamReaderHandle> data;
    RETURN_IF_FAILED(stream.GetReader(data, CPdfStream::kAllFilters, &state.budget));
    return RowReader(state, section, *data).ReadAll(*section.trailer);
}

} // namespace

ResultCode ReadXrefStream(PdfDocumentState& state, CPdfLexer& lexer, PdfCrossRefSection& section)
{
    if (const ResultCode found = ReadUpToData(lexer, section); Failed(found))
        return PdfIsOutOfMemory(state.Damaged(PdfErrorFlags::XrefNotFound, found)) ? found : kPdfXrefNotFound;
    const ResultCode result = ReadData(state, section, lexer.GetPosition());
    // The size of the request follows from what the file says, so this counts as damage to the
    // file and not as an I/O failure.
    if (result == kIoTooLargeRequest)
        return state.Damaged(PdfErrorFlags::MalformedXref, kPdfInvalidXref);
    return Failed(result) ? state.Damaged(PdfErrorFlags::MalformedXref, result) : result;
}
