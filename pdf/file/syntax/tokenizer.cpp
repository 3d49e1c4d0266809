/*
 * Cuts the bytes of an input cursor into PDF tokens, through a buffer in which m_next marks the
 * next byte and m_count the end. NextToken picks a reader by the first byte; the reader sets the
 * type and fills m_text or the number fields. The readers return no result: failures gather in
 * m_status, which stops further refills until a new operation sets it back to kOk. A token that
 * runs up to the end of the data therefore comes with its type set and kPdfEndOfData as the
 * result.
 */
#include "pdf/file/syntax/tokenizer.h"

#include "foundation/text/ascii.h"
#include "pdf/file/document.h"

#include <limits>

namespace
{

constexpr PdfByteSet kKeywordEnds = kPdfNameEnds.With("\\");
constexpr PdfByteSet kRawDelimiters = kPdfWhitespace.With("()/<>[]");
// A zero byte there is taken for data, as other readers take it.
constexpr PdfByteSet kSpacesBeforeStreamData(" \t\f");
constexpr PdfByteSet kNumberBytes("+-.0123456789");
constexpr uint32_t kLongestRawToken = 32;
constexpr int kMostOctalDigits = 3;

// The integers from here up are 64 bits wide: the last digit is not looked at.
constexpr uint64_t kFirstBigInteger = INT32_MAX / 10 * 10;

constexpr bool IsOctalDigit(int byte)
{
    return byte >= '0' && byte <= '7';
}

// A byte that is no escape letter stands for itself: "n" is at index 2 and gives a line feed,
// while "(" gives "(".
constexpr int Unescape(int byte)
{
    constexpr std::string_view kLetters = "bfnrt";
    constexpr std::string_view kControls = "\b\f\n\r\t";
    const size_t index = kLetters.find(static_cast<char>(byte));
    return index == kLetters.npos ? byte : kControls[index];
}

} // namespace

bool PdfTokenizer::Refill()
{
    if (Failed(m_status))
        return false;
    uint32_t count = 0;
    m_status = m_input.Read(m_buffer, count);
    m_next = 0;
    m_count = Failed(m_status) ? 0 : count;
    if (m_document && PdfIsReadError(m_status))
        m_document->AddErrorFlags(PdfErrorFlags::ReadError);
    if (m_count != 0)
        m_status = Spend(m_count);
    // Once the budget is spent, the bytes just read are passed over, so that the readers see no
    // more input.
    if (Failed(m_status))
        m_next = m_count;
    return m_next < m_count;
}

int PdfTokenizer::Take()
{
    const int byte = Peek();
    m_next += byte != kNoByte;
    return byte;
}

bool PdfTokenizer::Accept(int byte)
{
    const bool found = Peek() == byte;
    m_next += found;
    return found;
}

bool PdfTokenizer::AtEndOfToken(const PdfByteSet& ends)
{
    const int byte = Peek();
    return byte == kNoByte || ends.Contains(static_cast<uint8_t>(byte));
}

// Keeps the low eight bits: the octal escape \777 is 511 and is stored as 255.
void PdfTokenizer::Store(int byte)
{
    if (!m_text.Append(static_cast<uint8_t>(byte)))
        m_status = kPdfOutOfMemory;
}

ResultCode PdfTokenizer::SeekTo(int64_t position)
{
    m_next = 0;
    m_count = 0;
    return m_input.SetPosition(position);
}

ResultCode PdfTokenizer::SkipTo(int64_t position)
{
    const int64_t distance = position - GetPosition();
    if (distance >= -int64_t{m_next} && distance <= m_count - m_next)
    {
        m_next = static_cast<uint32_t>(m_next + distance);
        return kOk;
    }
    // Going back costs the whole position, since a source such as PdfHandleCursor starts again
    // from the beginning.
    RETURN_IF_FAILED(Spend(static_cast<uint64_t>(distance < 0 ? position : distance)));
    if (distance < 0)
        return SeekTo(position);
    // The input already stands behind the buffered bytes: for a distance of 200 with 90 bytes not
    // yet taken, it skips 110.
    const uint32_t buffered = std::exchange(m_count, 0) - std::exchange(m_next, 0);
    return m_input.Skip(distance - buffered);
}

void PdfTokenizer::PassWhitespace()
{
    while (Peek() != kNoByte && PdfIsWhitespace(m_buffer[m_next]))
        ++m_next;
}

void PdfTokenizer::PassLine()
{
    int byte = Take();
    while (byte != kNoByte && byte != '\n' && byte != '\r')
        byte = Take();
    if (byte == '\r')
        Accept('\n');
}

ResultCode PdfTokenizer::SkipWhitespace()
{
    m_status = kOk;
    PassWhitespace();
    return m_status;
}

ResultCode PdfTokenizer::SkipToStreamData()
{
    m_status = kOk;
    while (Peek() != kNoByte && kSpacesBeforeStreamData.Contains(m_buffer[m_next]))
        ++m_next;
    // One line end is taken, as "\n", "\r\n" or a lone "\r"; what comes next is data even if it
    // looks like another.
    if (!Accept('\n') && Accept('\r'))
        Accept('\n');
    return m_status == kPdfEndOfData ? kOk : m_status;
}

// Each byte taken lowers `limit`, so the caller learns what is left of it. In "endstrendstream"
// the second "n" fails against the "a" of "endstream", but the "e" before it lets matching go on
// at 2. That is enough for words whose first two letters do not recur in them.
ResultCode PdfTokenizer::SkipPast(std::string_view word, int64_t& limit)
{
    m_status = kOk;
    for (size_t matched = 0; matched < word.size(); --limit)
    {
        if (limit <= 0)
            return kPdfEndOfData;
        const int byte = Take();
        RETURN_IF_FAILED(m_status);
        // After a mismatch, the word may have begun anew with the byte before or with this one.
        if (byte == word[matched])
            ++matched;
        else if (matched > 1 && word[matched - 1] == word[0] && byte == word[1])
            matched = 2;
        else
            matched = byte == word[0];
    }
    return kOk;
}

ResultCode PdfTokenizer::ReadRawToken(int64_t& position)
{
    m_type = PdfTokenType::None;
    m_text.Clear();
    RETURN_IF_FAILED(SkipWhitespace());
    position = GetPosition();
    if (AtEndOfToken(kRawDelimiters))
    {
        Store(Take());
        return m_status;
    }
    for (; !AtEndOfToken(kRawDelimiters); ++m_next)
    {
        // A longer token is cut to 32 bytes but passed over whole, so the next call does not start
        // in its middle.
        if (m_text.Count() < kLongestRawToken)
            Store(m_buffer[m_next]);
    }
    return m_status;
}

ResultCode PdfTokenizer::NextToken()
{
    m_status = kOk;
    m_type = PdfTokenType::None;
    m_text.Clear();
    for (PassWhitespace(); Peek() == '%'; PassWhitespace())
        PassLine();
    RETURN_IF_FAILED(m_status);

    // The first byte of a number is not taken yet, because ReadSign has to see it.
    if (kNumberBytes.Contains(m_buffer[m_next]))
        ReadNumber();
    else if (const int first = Take(); first == '/')
        ReadName();
    else if (first == '(')
        ReadLiteralString();
    else if (first == '<' || first == '>')
        ReadAfterAngle(first);
    else
        ReadKeyword(first);
    return m_status;
}

// A "#" with fewer than two digits behind it still makes a byte.
void PdfTokenizer::ReadName()
{
    m_type = PdfTokenType::Name;
    while (!AtEndOfToken(kPdfNameEnds))
    {
        if (!Accept('#'))
        {
            Store(Take());
            continue;
        }
        int value = 0;
        int shift = 4;
        for (; shift >= 0 && HexDigitValue(Peek()) >= 0; shift -= 4)
            value |= HexDigitValue(Take()) << shift;
        Store(value);
        // The byte that ended the digits is stored as it is: "#4G" gives the byte 0x40 and then
        // "G", and in "##" the second "#" starts no escape.
        if (shift >= 0 && !AtEndOfToken(kPdfNameEnds))
            Store(Take());
    }
}

void PdfTokenizer::ReadKeyword(int first)
{
    m_type = PdfTokenType::Keyword;
    Store(first);
    while (first != '[' && first != ']' && !AtEndOfToken(kKeywordEnds))
        Store(Take());
}

// A lone ">" is no token.
void PdfTokenizer::ReadAfterAngle(int angle)
{
    if (Accept(angle))
    {
        m_type = PdfTokenType::Keyword;
        Store(angle);
        Store(angle);
    }
    else if (angle == '<')
        ReadHexString();
}

void PdfTokenizer::ReadHexString()
{
    m_type = PdfTokenType::String;
    int high = -1;
    for (int byte = Take(); byte != kNoByte && byte != '>'; byte = Take())
    {
        const int digit = HexDigitValue(byte);
        if (digit >= 0 && high >= 0)
            Store(std::exchange(high, -1) << 4 | digit);
        else if (digit >= 0)
            high = digit;
    }
    // A missing last digit counts as 0: "<ABC>" gives the bytes AB and C0.
    if (high >= 0)
        Store(high << 4);
}

void PdfTokenizer::ReadLiteralString()
{
    m_type = PdfTokenType::String;
    int64_t depth = 1;
    for (int byte = Take(); byte != kNoByte; byte = Take())
    {
        // Inner pairs of parentheses belong to the string: "(a(b)c)" gives a(b)c. Escaped ones are
        // not counted, because ReadEscape takes them.
        depth += (byte == '(') - (byte == ')');
        if (depth == 0)
            return;
        if (byte == '\\')
            ReadEscape();
        else if (byte == '\r')
        {
            Accept('\n');
            Store('\n');
        }
        else
            Store(byte);
    }
}

void PdfTokenizer::ReadEscape()
{
    if (IsOctalDigit(Peek()))
    {
        int value = 0;
        for (int digits = 0; digits < kMostOctalDigits && IsOctalDigit(Peek()); ++digits)
            value = value * 8 + Take() - '0';
        Store(value);
    }
    else if (Peek() == '\r' || Peek() == '\n')
        PassLine();
    else if (Peek() != kNoByte)
        Store(Unescape(Take()));
}

// More than one sign makes the number 0.
int PdfTokenizer::ReadSign()
{
    if (Peek() != '+' && Peek() != '-')
        return 1;
    int sign = Take() == '-' ? -1 : 1;
    while (Accept('+') || Accept('-'))
        sign = 0;
    return sign;
}

// An integer that does not fit 64 bits becomes a real; that is how a very large real is written.
void PdfTokenizer::ReadNumber()
{
    const int sign = ReadSign();
    // The negative side reaches one further. Behind 922337203685477580, a last digit 8 fits after
    // "-" and does not without it.
    const uint64_t largest = uint64_t{INT64_MAX} + (sign < 0);
    uint64_t magnitude = 0;
    bool fits = true;
    m_real = 0;
    while (IsAsciiDigit(Peek()))
    {
        const auto digit = static_cast<uint32_t>(Take() - '0');
        fits = fits && (magnitude < kFirstBigInteger || magnitude <= (largest - digit) / 10);
        magnitude = magnitude * 10 + digit;
        m_real =
            fits ? static_cast<double>(magnitude) : std::min(m_real * 10 + digit, std::numeric_limits<double>::max());
    }
    // Unsigned arithmetic wraps, so a magnitude of 2^63 becomes INT64_MIN without signed overflow.
    m_integer = static_cast<int64_t>(magnitude * static_cast<uint64_t>(sign));
    m_type = !fits                           ? PdfTokenType::Real
             : magnitude >= kFirstBigInteger ? PdfTokenType::BigInteger
                                             : PdfTokenType::Integer;
    if (Accept('.'))
        ReadFraction();
    // The sign comes last, so that the fraction of "-1.5" is added to the magnitude 1 before it
    // turns negative.
    m_real *= sign;
}

// What follows a "-" inside the fraction is dropped, as in "1.5-3".
void PdfTokenizer::ReadFraction()
{
    m_type = PdfTokenType::Real;
    // A second point ends the token: "1.2.3" is read as 1.2 and then .3.
    for (double scale = 0.1; IsAsciiDigit(Peek()); scale *= 0.1)
        m_real += (Take() - '0') * scale;
    if (Peek() != '-')
        return;
    while (Peek() != kNoByte && kNumberBytes.Contains(m_buffer[m_next]))
        ++m_next;
}
