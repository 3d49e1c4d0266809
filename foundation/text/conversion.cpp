#include "foundation/text/conversion.h"

#include "foundation/system/runtime_text.h"

#include <algorithm>

namespace
{

constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr uint32_t kReplacementCharacter = 0xFFFD;
constexpr uint32_t kFirstSupplementary = 0x10000;
constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kHighSurrogates = 0xD800;
constexpr uint32_t kLowSurrogates = 0xDC00;

// Stores what fits, or only counts when there is no room at all.
template <typename Char>
class Output
{
public:
    Output(Char* out, int32_t size) : m_out(size > 0 ? out : nullptr), m_limit(m_out ? size : INT32_MAX) {}

    int32_t Count() const { return m_count; }
    bool IsFull() const { return m_count == m_limit; }

    void Put(uint32_t unit)
    {
        if (IsFull())
            return;
        if (m_out)
            m_out[m_count] = static_cast<Char>(unit);
        ++m_count;
    }

private:
    Char* m_out;
    int32_t m_limit;
    int32_t m_count = 0;
};

void PutUtf8(Output<char>& out, uint32_t unit)
{
    if (unit < 0x80)
        return out.Put(unit);
    if (unit < 0x800)
    {
        out.Put(0xC0 | unit >> 6);
    }
    else
    {
        out.Put(0xE0 | unit >> 12);
        out.Put(0x80 | (unit >> 6 & 0x3F));
    }
    out.Put(0x80 | (unit & 0x3F));
}

void PutUtf16(Output<wchar_t>& out, uint32_t codePoint)
{
    if (codePoint < kFirstSupplementary)
        return out.Put(codePoint);
    if (codePoint > kLastCodePoint)
        return out.Put(kReplacementCharacter);
    out.Put(kHighSurrogates | (codePoint - kFirstSupplementary) >> 10);
    out.Put(kLowSurrogates | (codePoint & 0x3FF));
}

// Missing continuation bytes count as zero bits.
uint32_t TakeCodePoint(std::string_view& text)
{
    const auto lead = static_cast<uint8_t>(text.front());
    const size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    uint32_t codePoint = lead & (following == 0 ? 0x7Fu : 0x3Fu >> following);
    for (size_t i = 1; i <= following; ++i)
        codePoint = codePoint << 6 | (i < text.size() ? text[i] & 0x3F : 0);
    text.remove_prefix(std::min(following + 1, text.size()));
    return codePoint;
}

template <typename To, typename From>
StrStatus AppendConverted(CStrBuf<To>& buffer, std::basic_string_view<From> text)
{
    if (text.empty())
        return StrStatus::NothingToDo;
    const int count = ConvertCodePage(text, nullptr, 0);
    if (count <= 0)
        return StrStatus::Ok;
    const int32_t start = buffer.Length();
    if (const StrStatus status = buffer.AppendChar(To{}, count); Failed(status))
        return status;
    buffer.SetLength(start + ConvertCodePage(text, buffer.Data() + start, count));
    return StrStatus::Ok;
}

} // namespace

int32_t WideToUtf8(const wchar_t* text, int32_t length, char* out, int32_t outSize)
{
    const std::wstring_view units = TextView(text, length);
    Output output(out, outSize);
    if (!units.empty() && units.front() != kByteOrderMark)
        PutUtf8(output, kByteOrderMark);
    for (const wchar_t unit : units)
        PutUtf8(output, unit);
    return output.Count();
}

int32_t Utf8ToWide(const char* text, int32_t length, wchar_t* out, int32_t outCount)
{
    std::string_view bytes = TextView(text, length);
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    Output output(out, outCount);
    while (!bytes.empty() && !output.IsFull())
        PutUtf16(output, TakeCodePoint(bytes));
    return output.Count();
}

StrStatus StrBufAppendAnsiAsWide(CStrBufW& buffer, const char* text, int32_t length)
{
    return AppendConverted(buffer, TextView(text, length));
}

CStrBufA WideToAnsiString(const wchar_t* text, int32_t length)
{
    CStrBufA converted;
    AppendConverted(converted, TextView(text, length));
    return converted;
}
