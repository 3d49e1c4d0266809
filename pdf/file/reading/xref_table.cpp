/*
 * Reads the table as a stream of tokens with a small state machine, then the trailer dictionary
 * behind it. Each integer is interpreted by what TableParser expects next, and the letter "n" or
 * "f" completes an entry. A token out of place only sets an error flag and parsing goes on, so a
 * sloppy table still yields its entries; a failing lexer, budget or allocation ends it.
 */
#include "pdf/file/reading/xref_table.h"

#include "foundation/checked.h"

namespace
{

class TableParser
{
public:
    TableParser(PdfDocumentState& state, PdfCrossRefSection& section) : m_state(state), m_section(section) {}

    // Up to and including "trailer".
    ResultCode ReadEntries(CPdfLexer& lexer);

private:
    // The normal course for "0 2" is FirstNumber, Count, then Offset, Generation and Type twice,
    // and back to FirstNumber for the next subsection or "trailer".
    enum class Expecting
    {
        FirstNumber,
        Count,
        Offset,
        Generation,
        Type,
    };

    void TakeInteger(int64_t value);
    void TakeCount(int64_t count);
    ResultCode TakeType(PdfEntryType type);

    void Require(bool condition)
    {
        if (!condition)
            m_state.errorFlags |= PdfErrorFlags::MalformedXref;
    }

    PdfDocumentState& m_state;
    PdfCrossRefSection& m_section;
    Expecting m_expecting = Expecting::FirstNumber;
    uint32_t m_number = 0;
    int64_t m_remaining = 0;
    int64_t m_offset = 0;
    int64_t m_generation = 0;
};

ResultCode TableParser::ReadEntries(CPdfLexer& lexer)
{
    for (;;)
    {
        const ResultCode result = lexer.ParseObject();
        // A result that is neither kOk nor a failure brought no token. The table has then ended
        // without "trailer", which is an error too.
        if (result != kOk)
            return Failed(result) ? result : kPdfInvalidXref;
        if (lexer.IsNumber())
            TakeInteger(lexer.GetInt64());
        else if (lexer.IsKeyword("n") || lexer.IsKeyword("f"))
            RETURN_IF_FAILED(TakeType(lexer.IsKeyword("n") ? PdfEntryType::InUse : PdfEntryType::Free));
        else if (lexer.IsKeyword("trailer"))
            break;
        else
            Require(false);
    }
    Require(m_expecting == Expecting::FirstNumber);
    return kOk;
}

void TableParser::TakeInteger(int64_t value)
{
    switch (m_expecting)
    {
    case Expecting::FirstNumber:
        Require(value >= 0);
        m_number = ClampToUInt32(value);
        m_expecting = Expecting::Count;
        break;
    case Expecting::Count:
        TakeCount(value);
        break;
    case Expecting::Offset:
        m_offset = value;
        m_expecting = Expecting::Generation;
        break;
    case Expecting::Generation:
        m_generation = value;
        m_expecting = Expecting::Type;
        break;
    // A third integer where the letter should be shifts the window by one, so that the last two
    // before the letter count. For "5 17 0 n" the offset is first 5 and the generation 17; the 0
    // makes them 17 and 0.
    case Expecting::Type:
        Require(false);
        m_offset = std::exchange(m_generation, value);
        break;
    }
}

void TableParser::TakeCount(int64_t count)
{
    // The last number, m_number + count - 1, has to fit in uint32_t: from 4294967295 on, a count
    // of 1 is valid and 2 is not. An invalid count is treated as 0, so the next integer starts a
    // new subsection.
    const bool valid = count >= 0 && count - 1 <= int64_t{UINT32_MAX - m_number};
    Require(valid);
    m_remaining = valid ? count : 0;
    m_expecting = m_remaining != 0 ? Expecting::Offset : Expecting::FirstNumber;
}

ResultCode TableParser::TakeType(PdfEntryType type)
{
    Require(m_expecting == Expecting::Type);
    // m_remaining still includes the current entry here, so more than 1 means that another
    // follows. With 0 the letter belongs to no subsection and is dropped, already flagged by the
    // check above.
    m_expecting = m_remaining > 1 ? Expecting::Offset : Expecting::FirstNumber;
    if (m_remaining == 0)
        return kOk;
    --m_remaining;

    Require(m_offset >= 0);
    // A generation that does not fit, such as 70000, is replaced by 0 and the entry is kept.
    const std::optional<uint16_t> generation = CheckedCast<uint16_t>(m_generation);
    if (!generation)
        m_state.errorFlags |= PdfErrorFlags::Inconsistent;
    RETURN_IF_FAILED(m_state.budget.Spend(PdfWorkBudget::kEntryCost));
    return m_section.Append(
        MakeOwned<PdfCrossRefEntry>(m_number++, type, std::max<int64_t>(m_offset, 0), generation.value_or(0)));
}

} // namespace

ResultCode ReadXrefTable(PdfDocumentState& state, CPdfLexer& lexer, PdfCrossRefSection& section)
{
    state.fileFeatures |= PdfFileFeatures::XrefTable;
    ResultCode result = TableParser(state, section).ReadEntries(lexer);
    if (Succeeded(result))
        result = lexer.ReadDictionary(section.trailer, kPdfInvalidXref);
    if (Succeeded(result))
        return kOk;
    return PdfIsOutOfMemory(state.Damaged(PdfErrorFlags::MalformedXref, result)) ? result : kPdfInvalidXref;
}
