#include "pdf/objects/strings.h"

#include "foundation/checked.h"
#include "foundation/text/conversion.h"

#include <algorithm>

namespace
{

constexpr uint16_t kByteOrderMark = 0xFEFF;
constexpr uint16_t kSwappedByteOrderMark = 0xFFFE;
constexpr uint32_t kUtf16UnitSize = 2;
constexpr uint32_t kLongestMark = 3;
constexpr uint32_t kCapacityStep = 16;
constexpr uint32_t kDoublingFrom = 128;
constexpr int32_t kDecodeOutOfMemory = static_cast<int32_t>(StrStatus::OutOfMemory);

// Bytes that happen to begin like a byte-order mark would be read back as Unicode.
bool SurvivesPdfDocEncoding(std::wstring_view text)
{
    uint8_t head[kLongestMark];
    const std::wstring_view start = text.substr(0, kLongestMark);
    return PdfDocEncodingMap_Convert(text, nullptr) && PdfDocEncodingMap_Convert(start, head) &&
           PdfByteString_DetectBom({head, start.size()}) == PdfByteOrderMark::None;
}

template <typename CharacterAt>
int32_t FillText(CStrBufW& text, size_t count, CharacterAt characterAt)
{
    const auto length = static_cast<int32_t>(count);
    if (length == 0)
        return 0;
    if (Failed(text.Reserve(length)))
        return kDecodeOutOfMemory;
    for (size_t i = 0; i < count; ++i)
        text.Data()[i] = static_cast<wchar_t>(characterAt(i));
    text.SetLength(length);
    return length;
}

int32_t DecodeUtf8(std::string_view bytes, CStrBufW& text)
{
    const auto size = static_cast<int32_t>(bytes.size());
    const int32_t room = Utf8ToWide(bytes.data(), size, nullptr, 0);
    if (room <= 0)
        return room;
    CStrBufW wide;
    if (Failed(wide.Reserve(room)))
        return kDecodeOutOfMemory;
    wide.SetLength(std::max(Utf8ToWide(bytes.data(), size, wide.Data(), room), 0));

    const bool swapped = wide[0] == kSwappedByteOrderMark;
    const std::wstring_view rest = wide.View().substr(swapped || wide[0] == kByteOrderMark ? 1 : 0);
    return FillText(text, rest.size(), [&](size_t i) {
        const auto unit = static_cast<uint16_t>(rest[i]);
        return swapped ? ByteSwap(unit) : unit;
    });
}

int32_t DecodeUtf16(ByteSpan bytes, uint16_t (*load)(const uint8_t*), CStrBufW& text)
{
    return FillText(text, bytes.size() / kUtf16UnitSize - 1,
                    [&](size_t i) { return load(&bytes[(i + 1) * kUtf16UnitSize]); });
}

int32_t DecodeSingleBytes(ByteSpan bytes, PdfEncoding encoding, CStrBufW& text)
{
    if (static_cast<uint32_t>(encoding) < kPdfEncodingCount)
        return FillText(text, bytes.size(), [&](size_t i) { return PdfEncoding_ToUnicode(encoding, bytes[i]); });
    const StrStatus status = StrBufAppendAnsiAsWide(text, AsText(bytes).data(), static_cast<int32_t>(bytes.size()));
    return status == StrStatus::OutOfMemory ? kDecodeOutOfMemory : 0;
}

template <typename Class>
Owned<Class> MakeFromBytes(ByteSpan bytes)
{
    auto object = MakeOwned<Class>();
    return object && Succeeded(object->SetBytes(bytes)) ? std::move(object) : nullptr;
}

} // namespace

PdfByteOrderMark PdfByteString_DetectBom(ByteSpan bytes)
{
    const std::string_view text = AsText(bytes);
    if (text.starts_with("\xEF\xBB\xBF"))
        return PdfByteOrderMark::Utf8;
    if (text.starts_with("\xFF\xFE"))
        return PdfByteOrderMark::Utf16LittleEndian;
    return text.starts_with("\xFE\xFF") ? PdfByteOrderMark::Utf16BigEndian : PdfByteOrderMark::None;
}

int32_t PdfText_Decode(ByteSpan bytes, CStrBufW& text, PdfEncoding encoding)
{
    text.Free();
    if (bytes.empty())
        return 0;
    switch (PdfByteString_DetectBom(bytes))
    {
    case PdfByteOrderMark::Utf8:
        return DecodeUtf8(AsText(bytes), text);
    case PdfByteOrderMark::Utf16LittleEndian:
        return DecodeUtf16(bytes, LoadLe<uint16_t>, text);
    case PdfByteOrderMark::Utf16BigEndian:
        return DecodeUtf16(bytes, LoadBe<uint16_t>, text);
    default:
        return DecodeSingleBytes(bytes, encoding, text);
    }
}

bool PdfIsName(const CPdfObject* object, std::string_view name)
{
    const CPdfName* value = object ? object->AsName() : nullptr;
    return value && value->Equals(name);
}

// The old block lives until both pieces are copied, so they may lie in it.
ResultCode CPdfByteString::Reallocate(uint64_t capacity, ByteSpan first, ByteSpan second)
{
    if (capacity == 0)
    {
        Clear();
        return kOk;
    }
    MemPtr<uint8_t> block(capacity < INT32_MAX ? static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(capacity) + 1))
                                               : nullptr);
    RETURN_IF_FAILED(PdfAllocated(block));
    std::ranges::copy(second, std::ranges::copy(first, block.get()).out);
    m_data = std::move(block);
    m_length = static_cast<uint32_t>(first.size() + second.size());
    m_capacity = static_cast<uint32_t>(capacity);
    return kOk;
}

uint64_t CPdfByteString::GrownCapacity(uint64_t needed) const
{
    const uint64_t rounded = RoundUp(needed, kCapacityStep);
    return needed < kDoublingFrom ? rounded : std::max(rounded, uint64_t{m_capacity} * 2);
}

ResultCode CPdfByteString::Resize(uint64_t length)
{
    if (length != m_capacity)
        RETURN_IF_FAILED(Reallocate(length, Bytes().first(static_cast<size_t>(std::min<uint64_t>(length, m_length)))));
    m_length = m_capacity;
    return kOk;
}

ResultCode CPdfByteString::Reserve(uint64_t capacity)
{
    return capacity <= m_capacity ? kOk : Reallocate(GrownCapacity(capacity), Bytes());
}

ResultCode CPdfByteString::SetBytes(ByteSpan bytes)
{
    return Reallocate(bytes.size(), bytes);
}

ResultCode CPdfByteString::Append(ByteSpan bytes)
{
    const uint64_t length = uint64_t{m_length} + bytes.size();
    if (length > m_capacity)
        return Reallocate(GrownCapacity(length), Bytes(), bytes);
    // Blocks come zero-filled and never shrink in place, so the terminator is there already.
    std::ranges::copy(bytes, Data() + m_length);
    m_length = static_cast<uint32_t>(length);
    return kOk;
}

void CPdfByteString::Clear()
{
    m_data.reset();
    m_length = 0;
    m_capacity = 0;
}

ResultCode CPdfByteString::SetText(std::wstring_view text)
{
    if (!SurvivesPdfDocEncoding(text))
        return SetUnicodeText(text);
    RETURN_IF_FAILED(Resize(text.size()));
    PdfDocEncodingMap_Convert(text, Data());
    return kOk;
}

ResultCode CPdfByteString::SetFromString(const CPdfString* source)
{
    return SetFrom(source);
}

ResultCode CPdfByteString::SetFromName(const CPdfName* source)
{
    return SetFrom(source);
}

ResultCode CPdfByteString::SetFrom(const CPdfByteString* source)
{
    if (!source)
        return SetBytes({});
    const PdfByteOrderMark mark = PdfByteString_DetectBom(source->Bytes());
    if (source->GetType() == GetType() || mark == PdfByteOrderMark::None || mark == UnicodeForm())
        return SetBytes(source->Bytes());
    CStrBufW text;
    return PdfText_Decode(source->Bytes(), text) < 0 ? kPdfOutOfMemory : SetText(text);
}

bool CPdfByteString::HasSameValue(const CPdfObject& other) const
{
    return Equals(static_cast<const CPdfByteString&>(other).View());
}

Owned<CPdfName> CPdfName::Make(std::string_view bytes)
{
    return MakeFromBytes<CPdfName>(AsBytes(bytes));
}

ResultCode CPdfName::SetUnicodeText(std::wstring_view text)
{
    const auto length = static_cast<int32_t>(text.size());
    const int32_t size = std::max(WideToUtf8(text.data(), length, nullptr, 0), 0);
    RETURN_IF_FAILED(Resize(static_cast<uint32_t>(size)));
    WideToUtf8(text.data(), length, reinterpret_cast<char*>(Data()), size);
    return kOk;
}

Owned<CPdfString> CPdfString::Make(ByteSpan bytes)
{
    return MakeFromBytes<CPdfString>(bytes);
}

ResultCode CPdfString::SetUnicodeText(std::wstring_view text)
{
    RETURN_IF_FAILED(Resize((uint64_t{text.size()} + 1) * kUtf16UnitSize));
    StoreBe<uint16_t>(Data(), kByteOrderMark);
    for (size_t i = 0; i < text.size(); ++i)
        StoreBe<uint16_t>(Data() + (i + 1) * kUtf16UnitSize, static_cast<uint16_t>(text[i]));
    return kOk;
}
