// Splits PDF syntax into tokens. CPdfLexer builds objects from them.
#pragma once

#include "foundation/memory/array.h"
#include "pdf/file/syntax/input_cursors.h"
#include "pdf/syntax.h"
#include "pdf/work_budget.h"

class CPdfDocument;

enum class PdfTokenType
{
    None,
    String,
    Keyword,
    Name,
    Integer,
    BigInteger,
    Real,

    // What the lexer makes of keywords.
    Stream,
    EndStream,
    EndObject,
    Object,
    InlineImageData,
    ArrayEnd,
    DictionaryEnd,
    ReferenceMark,
};

class PdfTokenizer
{
public:
    // `document` is told of read errors, and `budget` pays for the bytes. Both may be null.
    PdfTokenizer(PdfInputCursor& input, CPdfDocument* document, PdfWorkBudget* budget)
        : m_document(document), m_input(input), m_budget(budget)
    {
    }

    PdfTokenizer(const PdfTokenizer&) = delete;
    PdfTokenizer& operator=(const PdfTokenizer&) = delete;

    int64_t GetPosition() const { return m_input.Tell(m_count, m_next); }
    ResultCode SeekTo(int64_t position);

    // As SeekTo, for input that can only be read from its start: goes forward from here whenever it can.
    ResultCode SkipTo(int64_t position);

    // kPdfEndOfData when the data ends in or before the token; what was read of it stays.
    ResultCode NextToken();

    // For scanning damaged files: knows no strings and no comments, and gives only the start of a long token's Text().
    ResultCode ReadRawToken(int64_t& position);

    ResultCode SkipWhitespace();

    // Goes past what follows the keyword "stream" up to its data: spaces, then LF, CR LF or a lone CR. Some producers
    // leave the line end out, and their data begins right after the spaces.
    ResultCode SkipToStreamData();

    // Goes past the next `word`, which may repeat its first letter once. `limit` shrinks by the bytes passed;
    // kPdfEndOfData when it is used up.
    ResultCode SkipPast(std::string_view word, int64_t& limit);

    bool ReachedEnd() const { return m_status == kPdfEndOfData; }
    PdfTokenType Type() const { return m_type; }
    std::string_view Text() const { return AsText(m_text.Span()); }
    bool IsKeyword(std::string_view keyword) const { return m_type == PdfTokenType::Keyword && Text() == keyword; }
    bool IsNumber() const { return m_type == PdfTokenType::Integer || m_type == PdfTokenType::BigInteger; }
    int64_t GetInt64() const { return IsNumber() ? m_integer : 0; }
    int32_t GetInt() const { return static_cast<int32_t>(GetInt64()); }
    double GetReal() const { return m_real; }

protected:
    static constexpr int kNoByte = -1;

    // The next byte, unconsumed; kNoByte when there is none, with the reason in m_status.
    int Peek() { return m_next < m_count || Refill() ? m_buffer[m_next] : kNoByte; }
    bool Accept(int byte);
    ResultCode Spend(uint64_t units) { return m_budget ? m_budget->Spend(units) : kOk; }

    CPdfDocument* m_document;
    PdfTokenType m_type = PdfTokenType::None;
    ResultCode m_status = kOk; // of the present operation

private:
    static constexpr uint32_t kBufferSize = 256;

    bool Refill();
    int Take();
    bool AtEndOfToken(const PdfByteSet& ends);
    void Store(int byte);
    void PassLine();
    void PassWhitespace();
    void ReadName();
    void ReadKeyword(int first);
    void ReadAfterAngle(int angle);
    void ReadHexString();
    void ReadLiteralString();
    void ReadEscape();
    void ReadNumber();
    int ReadSign();
    void ReadFraction();

    PdfInputCursor& m_input;
    PdfWorkBudget* m_budget;
    uint8_t m_buffer[kBufferSize];
    uint32_t m_next = 0;
    uint32_t m_count = 0;
    ByteBuffer m_text;
    int64_t m_integer = 0;
    double m_real = 0;
};
