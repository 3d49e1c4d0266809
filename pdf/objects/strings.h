// PDF names and strings: runs of bytes, and the ways in which text is stored in them.
#pragma once

#include "foundation/bytes.h"
#include "foundation/text/str_buf.h"
#include "pdf/objects/encodings.h"
#include "pdf/objects/object.h"

enum class PdfByteOrderMark
{
    None,
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
};

PdfByteOrderMark PdfByteString_DetectBom(ByteSpan bytes);

// The order of dictionary keys: the shorter first, then by unsigned bytes. Answers -1, 0 or 1.
inline int PdfByteString_Compare(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

// What names and strings share. An operation that runs out of memory leaves the bytes as they were.
class CPdfByteString : public CPdfObject
{
public:
    // Followed by a zero byte. Null for an empty object, which is a valid one.
    uint8_t* Data() { return m_data.get(); }
    ByteSpan Bytes() const { return {m_data.get(), m_length}; }
    std::string_view View() const { return AsText(Bytes()); }
    uint32_t Length() const { return m_length; }
    uint32_t Capacity() const { return m_capacity; }
    bool Equals(std::string_view bytes) const { return View() == bytes; }

    // Length and capacity both become `length`.
    ResultCode Resize(uint64_t length);
    ResultCode Reserve(uint64_t capacity);
    ResultCode SetBytes(ByteSpan bytes);
    ResultCode Append(ByteSpan bytes);
    void Clear();

    // PDFDocEncoding when that brings the text back unchanged; else UTF-8 for a name and UTF-16BE for a string.
    ResultCode SetText(std::wstring_view text);

    // These copy the bytes, or convert text whose form this class does not use. Null empties.
    ResultCode SetFromString(const CPdfString* source);
    ResultCode SetFromName(const CPdfName* source);

protected:
    virtual ResultCode SetUnicodeText(std::wstring_view text) = 0;
    virtual PdfByteOrderMark UnicodeForm() const = 0;

private:
    bool HasSameValue(const CPdfObject& other) const override;
    ResultCode SetFrom(const CPdfByteString* source);
    uint64_t GrownCapacity(uint64_t needed) const;
    ResultCode Reallocate(uint64_t capacity, ByteSpan first, ByteSpan second = {});

    MemPtr<uint8_t> m_data;
    uint32_t m_length = 0;
    uint32_t m_capacity = 0;
};

class CPdfName final : public CPdfByteString
{
public:
    // Null when memory is short.
    static Owned<CPdfName> Make(std::string_view bytes);

    PdfObjectKind GetType() const override { return PdfObjectKind::Name; }
    Owned<CPdfObject> Clone() const override { return Make(View()); }
    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitName(*this); }

private:
    ResultCode SetUnicodeText(std::wstring_view text) override;
    PdfByteOrderMark UnicodeForm() const override { return PdfByteOrderMark::Utf8; }
};

enum class PdfStringFlags : uint32_t
{
    None = 0,
    Plain = 0x2, // not to be decrypted
    Hexadecimal = 0x100,
    NeverEncrypt = 0x200,
};
DEFINE_FLAG_OPERATORS(PdfStringFlags)

class CPdfString final : public CPdfByteString
{
public:
    // Null when memory is short.
    static Owned<CPdfString> Make(ByteSpan bytes);

    PdfObjectKind GetType() const override { return PdfObjectKind::String; }
    Owned<CPdfObject> Clone() const override { return Make(Bytes()); }
    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitString(*this); }

    PdfStringFlags flags = PdfStringFlags::None; // a clone starts without them

private:
    ResultCode SetUnicodeText(std::wstring_view text) override;
    PdfByteOrderMark UnicodeForm() const override { return PdfByteOrderMark::Utf16BigEndian; }
};

// The text in the bytes of a name, a string or a dictionary key; `encoding` counts only without a byte-order mark.
// Answers the number of characters, or a negative code (that of StrStatus::OutOfMemory) with `text` empty.
int32_t PdfText_Decode(ByteSpan bytes, CStrBufW& text, PdfEncoding encoding = PdfEncoding::PdfDoc);

// Whether `object` is the given name, or a proxy for it. Null is not.
bool PdfIsName(const CPdfObject* object, std::string_view name);
