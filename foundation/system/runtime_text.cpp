/*
 * Formats text with the Microsoft runtime, and converts, folds and compares it through Win32.
 * MeasureFormatted finds the length of a text, and WriteFormatted writes it; the wide measurement
 * is itself made of trial runs of WriteFormatted.
 */
#include "foundation/system/runtime_text.h"

#include "foundation/memory/owned.h"
#include "foundation/windows/win32.h"

#include <cstdio>

// The underscored functions are the runtime's own; the plain ones are MinGW's, where a wide %s takes a narrow string.

// The runtime of Windows 2000 has no _vscwprintf, so the text is written into ever larger buffers until it fits.
int MeasureFormatted(const wchar_t* format, va_list arguments)
{
    constexpr int kUsualSize = 512;
    constexpr int kLargestSize = 32 * 1024 * 1024;
    const auto writeTo = [&](void* out, int size) {
        // Formatting uses up a va_list, so each attempt takes a fresh copy.
        va_list copy;
        va_copy(copy, arguments);
        const int length = WriteFormatted(static_cast<wchar_t*>(out), size, format, copy);
        va_end(copy);
        return length;
    };

    wchar_t usual[kUsualSize];
    int length = writeTo(usual, kUsualSize);
    // A negative length means the text did not fit. The sizes run 2048, 8192 and so on to exactly
    // 32 Mi characters; a format that fails for another reason goes through them all and stays
    // negative.
    for (int size = 4 * kUsualSize; length < 0 && size <= kLargestSize; size *= 4)
    {
        const CMemBlock larger(size * sizeof(wchar_t));
        if (!larger)
            break;
        length = writeTo(larger.Data(), size);
    }
    return length;
}

int MeasureFormatted(const char* format, va_list arguments)
{
    return _vscprintf(format, arguments);
}

int WriteFormatted(wchar_t* out, int size, const wchar_t* format, va_list arguments)
{
    // A text that fills `out` exactly gets no terminator: five characters with a size of 5 answer
    // 5.
    return _vsnwprintf(out, static_cast<size_t>(size), format, arguments);
}

int WriteFormatted(char* out, int size, const char* format, va_list arguments)
{
    return _vsnprintf(out, static_cast<size_t>(size), format, arguments);
}

int ConvertCodePage(std::string_view text, wchar_t* out, int size)
{
    // The length is passed explicitly, so `text` needs no terminator, and none is written or
    // counted.
    return MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, size);
}

int ConvertCodePage(std::wstring_view text, char* out, int size)
{
    return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, size, nullptr, nullptr);
}

wchar_t ToLowerInUserLocale(wchar_t character)
{
    CharLowerBuffW(&character, 1);
    return character;
}

bool EqualsIgnoringCaseInUserLocale(std::wstring_view a, std::wstring_view b)
{
    // CompareStringW answers 0 on failure and 1 or 3 for a difference, so a plain truth test would
    // be wrong.
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}
