#include "foundation/text/str_buf.h"

#include "foundation/memory/allocator.h"
#include "foundation/system/runtime_text.h"
#include "foundation/text/ascii.h"

namespace
{

constexpr int64_t kCapacityStep = 32;
constexpr int64_t kLongestText = INT32_MAX / 2 - 2 * kCapacityStep;

bool Equal(std::wstring_view a, std::wstring_view b, bool ignoreCase)
{
    return ignoreCase ? EqualsIgnoringCase(a, b) : a == b;
}

} // namespace

// Growing goes through a second buffer, so that the old text stays readable until the new one is complete.
template <typename Char>
StrStatus CStrBuf<Char>::AllocateLarger(int64_t length, CStrBuf& larger) const
{
    if (length > kLongestText)
        return StrStatus::OutOfMemory;

    // Most wide texts are set once and never grow.
    const bool exact = std::is_same_v<Char, wchar_t> && !m_text;
    const int64_t capacity = exact ? length + 1 : (length + 1 + kCapacityStep) / kCapacityStep * kCapacityStep;
    larger.m_text = static_cast<Char*>(MemAlloc(static_cast<size_t>(capacity) * sizeof(Char)));
    if (!larger.m_text)
        return StrStatus::OutOfMemory;
    larger.m_capacity = static_cast<int32_t>(capacity);
    return StrStatus::Ok;
}

template <typename Char>
void CStrBuf<Char>::SetLength(int32_t length)
{
    if (!m_text)
        return;
    if (length < 0)
        length = static_cast<int32_t>(std::find(m_text, m_text + m_capacity, Char{}) - m_text);
    m_length = std::min(length, m_capacity - 1);
    m_text[m_length] = Char{};
}

template <typename Char>
StrStatus CStrBuf<Char>::Reserve(int32_t length, bool keep)
{
    if (length < 0)
        return StrStatus::InvalidArgument;
    if (length < m_capacity)
        return StrStatus::Ok;
    CStrBuf larger;
    if (const StrStatus status = AllocateLarger(length, larger); Failed(status))
        return status;
    if (keep)
        larger.Append(View());
    Swap(larger);
    return StrStatus::Ok;
}

template <typename Char>
StrStatus CStrBuf<Char>::Assign(StringView text)
{
    if (text.empty())
    {
        Free();
        return StrStatus::NothingToDo;
    }
    if (text.data() == m_text)
    {
        SetLength(static_cast<int32_t>(std::min(text.size(), View().size())));
        return StrStatus::Ok;
    }
    m_length = 0;
    const StrStatus status = Append(text);
    SetLength(m_length);
    return status;
}

template <typename Char>
StrStatus CStrBuf<Char>::Append(StringView text)
{
    if (text.empty())
        return StrStatus::NothingToDo;
    const int64_t length = m_length + static_cast<int64_t>(text.size());
    if (length < m_capacity)
    {
        std::char_traits<Char>::move(m_text + m_length, text.data(), text.size());
        SetLength(static_cast<int32_t>(length));
        return StrStatus::Ok;
    }
    CStrBuf larger;
    if (const StrStatus status = AllocateLarger(length, larger); Failed(status))
        return status;
    larger.Append(View());
    larger.Append(text);
    Swap(larger);
    return StrStatus::Ok;
}

template <typename Char>
StrStatus CStrBuf<Char>::AppendChar(Char character, int32_t count)
{
    if (count <= 0)
        return StrStatus::InvalidArgument;
    if (count > kLongestText - m_length)
        return StrStatus::OutOfMemory;
    if (const StrStatus status = Reserve(m_length + count); Failed(status))
        return status;
    std::fill_n(m_text + m_length, count, character);
    SetLength(m_length + count);
    return StrStatus::Ok;
}

template <typename Char>
bool CStrBuf<Char>::FormatV(const Char* format, va_list arguments)
{
    va_list again;
    va_copy(again, arguments);
    const int length = format ? MeasureFormatted(format, again) : -1;
    va_end(again);

    CStrBuf formatted;
    if (length < 0 || Failed(formatted.Reserve(length)))
        return false;
    formatted.SetLength(std::max(WriteFormatted(formatted.m_text, length + 1, format, arguments), 0));
    Swap(formatted);
    return true;
}

template <typename Char>
void CStrBuf<Char>::Free()
{
    MemFree(std::exchange(m_text, nullptr));
    m_length = 0;
    m_capacity = 0;
}

template class CStrBuf<wchar_t>;
template class CStrBuf<char>;

bool StrBufFormatW(CStrBufW& buffer, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool done = buffer.FormatV(format, arguments);
    va_end(arguments);
    return done;
}

bool StrBufFormatA(CStrBufA& buffer, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool done = buffer.FormatV(format, arguments);
    va_end(arguments);
    return done;
}

CStrBufW FormatText(const wchar_t* format, ...)
{
    CStrBufW text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatV(format, arguments);
    va_end(arguments);
    return text;
}

CStrBufA FormatText(const char* format, ...)
{
    CStrBufA text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatV(format, arguments);
    va_end(arguments);
    return text;
}

bool StrBufEqualsW(const CStrBufW& buffer, const wchar_t* text, bool ignoreCase)
{
    return buffer.HasStorage() == (text != nullptr) && Equal(buffer, TextView(text), ignoreCase);
}

bool StrBufEqualsBufW(const CStrBufW& buffer, const CStrBufW& other, bool ignoreCase)
{
    return buffer.HasStorage() == other.HasStorage() && Equal(buffer, other, ignoreCase);
}

CStrBufW StrBufRightW(const CStrBufW& buffer, int32_t count)
{
    count = std::clamp(count, 0, buffer.Length());
    return StrBufMidW(buffer, buffer.Length() - count, count);
}

CStrBufW StrBufMidW(const CStrBufW& buffer, int32_t start, int32_t count)
{
    start = std::clamp(start, 0, buffer.Length());
    count = std::clamp(count, 0, buffer.Length() - start);
    return StrBufConcatW(TextView(buffer.Text() + start, count), {});
}

CStrBufW StrBufConcatW(std::wstring_view first, std::wstring_view second)
{
    CStrBufW joined;
    const size_t length = first.size() + second.size();
    if (length >= kLongestText || Failed(joined.Reserve(static_cast<int32_t>(length) + 1)))
        return joined;
    joined.Append(first);
    joined.Append(second);
    return joined;
}

int32_t StrBufFindFirstNotOfW(const CStrBufW& buffer, const wchar_t* set, int32_t start)
{
    start = std::max(start, 0);
    if (start >= buffer.Length())
        return start;
    const size_t found = buffer.View().find_first_not_of(TextView(set), static_cast<size_t>(start));
    return found == std::wstring_view::npos ? buffer.Length() : static_cast<int32_t>(found);
}

int32_t StrBufFindLastNotOfW(const CStrBufW& buffer, const wchar_t* set, int32_t start)
{
    const size_t from = start < 1 ? std::wstring_view::npos : static_cast<size_t>(start);
    const size_t found = buffer.View().find_last_not_of(TextView(set), from);
    return found == std::wstring_view::npos ? -1 : static_cast<int32_t>(found);
}

wchar_t* StrCopyNW(wchar_t* target, const wchar_t* source, int32_t count)
{
    if (count < 1)
        return target;
    int32_t length = 0;
    for (; source && length < count - 1 && source[length]; ++length)
        target[length] = source[length];
    target[length] = L'\0';
    return target;
}
