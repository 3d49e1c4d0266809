#include "pdf/objects/serializer.h"

#include "pdf/file/object_table.h"
#include "pdf/file/security/hooks.h"
#include "pdf/objects/objects.h"
#include "pdf/syntax.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{

constexpr uint32_t kElementsPerLine = 16;
constexpr int kRealDecimals = 6;
constexpr double kRealAddend = 4.9e-07;
constexpr size_t kLongestReal = std::numeric_limits<double>::max_exponent10 + kRealDecimals + sizeof("-0.");
constexpr size_t kLongestInteger = sizeof("-9223372036854775808");

constexpr bool NeedsEscapeInName(uint8_t byte)
{
    return byte < '!' || byte > '~' || byte == '#' || kPdfNameEnds.Contains(byte);
}

// What follows the backslash; 0 for a byte that stands for itself.
constexpr uint8_t EscapeInString(uint8_t byte)
{
    switch (byte)
    {
    case '\b':
        return 'b';
    case '\t':
        return 't';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '(':
    case ')':
    case '\\':
        return byte;
    default:
        return 0;
    }
}

} // namespace

ResultCode CPdfSerializer::Serialize(const CPdfObject* object)
{
    const ResultCode result = object ? PutObject(*object) : kPdfInternalError;
    const ResultCode flushed = Flush();
    return Failed(result) ? result : flushed;
}

ResultCode CPdfSerializer::Flush()
{
    ResultCode result = PdfAllocated(!std::exchange(m_outOfMemory, false));
    if (Succeeded(result) && !m_text.IsEmpty())
        result = m_output->WriteBytes(m_text.Span()).Code();
    m_text.Clear();
    return result;
}

StreamResult CPdfSerializer::FlushAndTell()
{
    RETURN_IF_FAILED(Flush());
    return m_output->GetPosition();
}

void CPdfSerializer::PutPiece(std::string_view text)
{
    m_outOfMemory |= !m_text.AppendRange(AsBytes(text));
}

void CPdfSerializer::PutPadded(int64_t number, uint32_t digits)
{
    char buffer[kLongestInteger];
    const std::string_view text(buffer, std::to_chars(buffer, std::end(buffer), number).ptr);
    for (size_t length = text.size(); length < digits; ++length)
        PutByte('0');
    PutPiece(text);
}

void CPdfSerializer::PutHexByte(uint8_t byte)
{
    PutByte(kPdfHexDigits[byte >> 4]);
    PutByte(kPdfHexDigits[byte & 0xF]);
}

ResultCode CPdfSerializer::PutObject(const CPdfObject& object)
{
    if (object.IsProxy())
        return PutReference(object);
    switch (object.GetType())
    {
    case PdfObjectKind::Null:
        Put("null");
        return kOk;
    case PdfObjectKind::Integer:
    case PdfObjectKind::Reference:
        Put(object.GetInt64());
        return kOk;
    case PdfObjectKind::Boolean:
        Put(object.AsBoolean()->Value() ? "true" : "false");
        return kOk;
    case PdfObjectKind::Name:
        PutName(object.AsName()->View());
        return kOk;
    case PdfObjectKind::Real:
        return PutReal(object.GetReal());
    case PdfObjectKind::String:
        return PutString(*object.AsString());
    case PdfObjectKind::Dictionary:
        return PutDictionary(*object.AsDictionary());
    case PdfObjectKind::Array:
        return PutArray(*object.AsArray());
    case PdfObjectKind::Stream:
        return m_host ? m_host->WriteStreamObject(*object.AsStream()) : kPdfInternalError;
    default:
        return kPdfInternalError;
    }
}

ResultCode CPdfSerializer::PutReference(const CPdfObject& proxy)
{
    PdfObjectHolder* holder = PdfProxyTarget(&proxy);
    if (!holder)
        return kPdfInternalError;
    const PdfCrossRefEntry* entry = holder->StoredEntry();
    if (m_host)
        RETURN_IF_FAILED(m_host->ResolveReference(*holder, entry));
    if (entry)
        Put(entry->number, " ", entry->type == PdfEntryType::Compressed ? 0 : entry->generation, " R");
    else
        Put("null");
    return kOk;
}

// Not with printf: the host process may have changed the locale of the runtime that it shares with us.
ResultCode CPdfSerializer::PutReal(double value)
{
    if (!std::isfinite(value))
        return kPdfInvalidPropertyValue;
    char buffer[kLongestReal];
    const auto printed =
        std::to_chars(buffer, std::end(buffer), value + kRealAddend, std::chars_format::fixed, kRealDecimals);
    std::string_view text(buffer, printed.ptr);
    text = text.substr(0, text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.remove_suffix(1);
    Put(text);
    return kOk;
}

void CPdfSerializer::PutName(std::string_view name)
{
    PutByte('/');
    for (const uint8_t byte : AsBytes(name))
    {
        if (NeedsEscapeInName(byte))
        {
            PutByte('#');
            PutHexByte(byte);
        }
        else
            PutByte(byte);
    }
}

ResultCode CPdfSerializer::PutString(const CPdfString& string)
{
    ByteSpan bytes = string.Bytes();
    if (cipher && !HasFlag(string.flags, PdfStringFlags::NeverEncrypt))
    {
        RETURN_IF_FAILED(PdfApplyCipher(*cipher, bytes, m_cipherText));
        bytes = m_cipherText.Span();
    }
    if (HasFlag(string.flags, PdfStringFlags::Hexadecimal))
        PutHexString(bytes);
    else
        PutLiteralString(bytes);
    return kOk;
}

void CPdfSerializer::PutLiteralString(ByteSpan bytes)
{
    PutByte('(');
    for (const uint8_t byte : bytes)
    {
        const uint8_t escape = EscapeInString(byte);
        if (escape)
            PutByte('\\');
        PutByte(escape ? escape : byte);
    }
    PutByte(')');
}

void CPdfSerializer::PutHexString(ByteSpan bytes)
{
    PutByte('<');
    for (const uint8_t byte : bytes)
        PutHexByte(byte);
    PutByte('>');
}

ResultCode CPdfSerializer::PutArray(const CPdfArray& array)
{
    PutByte('[');
    for (uint32_t i = 0; i < array.Count(); ++i)
    {
        if (i != 0)
            PutByte(i % kElementsPerLine == 0 ? '\n' : ' ');
        RETURN_IF_FAILED(PutObject(*array.GetAt(i)));
    }
    PutByte(']');
    return kOk;
}

ResultCode CPdfSerializer::PutDictionary(const CPdfDictionary& dictionary)
{
    Put("<<\n");
    for (const CPdfDictionary::Entry& entry : dictionary)
    {
        PutName(entry.Key());
        PutByte(' ');
        RETURN_IF_FAILED(PutObject(*entry.value));
        PutByte('\n');
    }
    Put(">>");
    return kOk;
}
