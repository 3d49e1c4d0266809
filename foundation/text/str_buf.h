// The library's text buffers: CStrBufW holds UTF-16, CStrBufA bytes in the ANSI code page. Nothing here throws; a
// constructor, an operator or a function that returns a buffer leaves it empty when memory runs out. Every argument
// may point into the buffer that it changes.
#pragma once

#include "foundation/result.h"

#include <cstdarg>
#include <cstdint>
#include <string_view>
#include <utility>

enum class StrStatus : uint32_t
{
    Ok = 0,
    NothingToDo = 1,
    OutOfMemory = 0x8007000E,
    InvalidArgument = 0x80070057,
};

constexpr bool Failed(StrStatus status)
{
    return status > StrStatus::NothingToDo;
}

inline constexpr int32_t kUpToTerminator = -1;

// The text that a pointer and a length stand for. Null is empty, and a negative length means up to the terminator.
template <typename Char>
constexpr std::basic_string_view<Char> TextView(const Char* text, int32_t length = kUpToTerminator)
{
    if (!text)
        return {};
    return length < 0 ? std::basic_string_view<Char>(text)
                      : std::basic_string_view<Char>(text, static_cast<size_t>(length));
}

template <typename Char>
class CStrBuf
{
public:
    using StringView = std::basic_string_view<Char>;

    CStrBuf() = default;
    CStrBuf(const Char* text, int32_t length = kUpToTerminator) { Assign(TextView(text, length)); }
    explicit CStrBuf(StringView text) { Assign(text); }
    CStrBuf(const CStrBuf& other) { Assign(other.View()); }
    CStrBuf(CStrBuf&& other) noexcept { Swap(other); }
    ~CStrBuf() { Free(); }

    CStrBuf& operator=(const CStrBuf& other)
    {
        Assign(other.View());
        return *this;
    }

    CStrBuf& operator=(CStrBuf&& other) noexcept
    {
        CStrBuf(std::move(other)).Swap(*this);
        return *this;
    }

    // Terminated and never null.
    const Char* Text() const { return m_text ? m_text : kEmpty; }
    StringView View() const { return {Text(), static_cast<size_t>(m_length)}; }
    operator StringView() const { return View(); }
    Char operator[](int32_t index) const { return Text()[index]; }
    int32_t Length() const { return m_length; }
    int32_t Capacity() const { return m_capacity; } // terminator included
    bool IsEmpty() const { return m_length == 0; }
    bool HasStorage() const { return m_text != nullptr; }

    // For system calls that fill a buffer: Reserve, write through Data(), then SetLength.
    Char* Data() { return m_text; }

    // Clipped to the storage. A negative length measures up to the first terminator.
    void SetLength(int32_t length = kUpToTerminator);

    // Room for `length` characters and the terminator. Without `keep`, growing drops the text.
    StrStatus Reserve(int32_t length, bool keep = true);

    // An empty text frees the storage.
    StrStatus Assign(StringView text);
    StrStatus Append(StringView text);
    StrStatus AppendChar(Char character, int32_t count = 1);

    // Follows the rules of the Microsoft runtime: %s in a wide format takes a wide string, and %I64d 64 bits.
    // False leaves the buffer unchanged.
    bool FormatV(const Char* format, va_list arguments);

    void Free();

    void Swap(CStrBuf& other) noexcept
    {
        std::swap(m_text, other.m_text);
        std::swap(m_length, other.m_length);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    static constexpr Char kEmpty[1] = {};

    StrStatus AllocateLarger(int64_t length, CStrBuf& larger) const;

    Char* m_text = nullptr;
    int32_t m_length = 0;
    int32_t m_capacity = 0;
};

extern template class CStrBuf<wchar_t>;
extern template class CStrBuf<char>;

using CStrBufW = CStrBuf<wchar_t>;
using CStrBufA = CStrBuf<char>;

// The operations for a text that comes as a pointer, which may be null, and a length.
inline StrStatus StrBufAssignW(CStrBufW& buffer, const wchar_t* text, int32_t length = kUpToTerminator)
{
    return buffer.Assign(TextView(text, length));
}

inline StrStatus StrBufAppendW(CStrBufW& buffer, const wchar_t* text, int32_t length = kUpToTerminator)
{
    return buffer.Append(TextView(text, length));
}

inline StrStatus StrBufAssignA(CStrBufA& buffer, const char* text, int32_t length = kUpToTerminator)
{
    return buffer.Assign(TextView(text, length));
}

inline StrStatus StrBufAppendA(CStrBufA& buffer, const char* text, int32_t length = kUpToTerminator)
{
    return buffer.Append(TextView(text, length));
}

bool StrBufFormatW(CStrBufW& buffer, const wchar_t* format, ...);
bool StrBufFormatA(CStrBufA& buffer, const char* format, ...);

// The formatted text as a new buffer.
CStrBufW FormatText(const wchar_t* format, ...);
CStrBufA FormatText(const char* format, ...);

// A buffer without storage equals only a null text, not an empty one: to ask whether it is empty, use IsEmpty.
bool StrBufEqualsW(const CStrBufW& buffer, const wchar_t* text, bool ignoreCase = false);
bool StrBufEqualsBufW(const CStrBufW& buffer, const CStrBufW& other, bool ignoreCase = false);

// Starts and counts are clipped to the text.
CStrBufW StrBufRightW(const CStrBufW& buffer, int32_t count);
CStrBufW StrBufMidW(const CStrBufW& buffer, int32_t start, int32_t count);
CStrBufW StrBufConcatW(std::wstring_view first, std::wstring_view second);

// The length when every character from `start` on is in the set; `start` when there is nothing to search.
int32_t StrBufFindFirstNotOfW(const CStrBufW& buffer, const wchar_t* set, int32_t start = 0);

// Searches down from `start`, or from the last character when `start` is below 1. -1 when all are in the set.
int32_t StrBufFindLastNotOfW(const CStrBufW& buffer, const wchar_t* set, int32_t start = 0);

// Copies at most `count` - 1 characters and always terminates. A null source is empty.
wchar_t* StrCopyNW(wchar_t* target, const wchar_t* source, int32_t count);

template <size_t Count>
wchar_t* StrCopyNW(wchar_t (&target)[Count], const wchar_t* source)
{
    return StrCopyNW(target, source, Count);
}
