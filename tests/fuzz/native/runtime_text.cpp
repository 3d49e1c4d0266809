// Text with a 16-bit wchar_t on a system whose runtime knows only a 32-bit one. The ANSI code page is Latin-1.

#include "foundation/system/runtime_text.h"

#include "foundation/text/ascii.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// Goes through the unsigned type, since a signed char 0xE9 would otherwise be extended to 0xFFE9.
// As 0x00E9 it is the right Latin-1 character.
template <typename Char>
std::u16string Widened(const Char* text)
{
    std::u16string wide;
    for (; *text; ++text)
        wide += static_cast<std::make_unsigned_t<Char>>(*text);
    return wide;
}

// One conversion, such as "%08" with 'x', for the narrow runtime of this system.
std::u16string FormatNumber(std::string specifier, char conversion, bool is64Bits, va_list arguments)
{
    char text[512];
    // A variadic call passes a float as double and small integers as int, so these three types are
    // enough.
    if (std::strchr("eEfgG", conversion))
        std::snprintf(text, sizeof(text), (specifier + conversion).c_str(), va_arg(arguments, double));
    else if (is64Bits)
        std::snprintf(text, sizeof(text), (specifier + "ll" + conversion).c_str(), va_arg(arguments, long long));
    else
        std::snprintf(text, sizeof(text), (specifier + conversion).c_str(), va_arg(arguments, int));
    return Widened(text);
}

template <typename Char>
std::u16string Format(const Char* format, va_list arguments)
{
    std::u16string out;
    for (; *format; ++format)
    {
        // The increment happens only after a percent sign. A doubled one then appends the second
        // sign; anything else goes on to be read as a specifier.
        if (*format != '%' || *++format == '%')
        {
            out += static_cast<std::make_unsigned_t<Char>>(*format);
            continue;
        }
        std::string specifier = "%";
        // Flags, width and precision are collected as text, with a star replaced by its argument:
        // %*d with 512 becomes %512d.
        for (; std::strchr("+-# .*0123456789", *format); ++format)
            specifier +=
                *format == '*' ? std::to_string(va_arg(arguments, int)) : std::string(1, static_cast<char>(*format));
        const bool is64Bits = *format == 'I';
        while (std::strchr("I64lh", *format))
            ++format;

        if (ToAsciiLower(*format) != 's')
        {
            out += FormatNumber(specifier, static_cast<char>(*format), is64Bits, arguments);
            continue;
        }
        // Follows the Windows rule: s has the width of the format's own characters and S the other
        // one, so L"%S" takes a char* and "%S" a wchar_t*.
        const bool wide = (*format == 's') == std::is_same_v<Char, wchar_t>;
        const std::u16string text = wide ? Widened(va_arg(arguments, wchar_t*)) : Widened(va_arg(arguments, char*));
        const size_t dot = specifier.find('.');
        // A precision limits the text: %.3S with data gives dat.
        out += text.substr(0, dot == std::string::npos ? text.size() : std::stoul(specifier.substr(dot + 1)));
    }
    return out;
}

// With size 0 this only measures: it gives the full length, and out may be null because nothing is
// copied. Otherwise it copies what fits and returns that count, so five characters into room for
// three give 3. No terminator is written.
template <typename To, typename Text>
int Deliver(const Text& text, To* out, int size)
{
    const size_t count = std::min(text.size(), static_cast<size_t>(size));
    std::transform(text.begin(), text.begin() + count, out,
                   [](auto unit) { return static_cast<To>(static_cast<std::make_unsigned_t<decltype(unit)>>(unit)); });
    return static_cast<int>(size == 0 ? text.size() : count);
}

} // namespace

int MeasureFormatted(const wchar_t* format, va_list arguments)
{
    return WriteFormatted(nullptr, 0, format, arguments);
}

int MeasureFormatted(const char* format, va_list arguments)
{
    return WriteFormatted(nullptr, 0, format, arguments);
}

int WriteFormatted(wchar_t* out, int size, const wchar_t* format, va_list arguments)
{
    return Deliver(Format(format, arguments), out, size);
}

int WriteFormatted(char* out, int size, const char* format, va_list arguments)
{
    return Deliver(Format(format, arguments), out, size);
}

int ConvertCodePage(std::string_view text, wchar_t* out, int size)
{
    // Latin-1 codes equal the first 256 of Unicode, so copying unit by unit is the whole
    // conversion.
    return Deliver(text, out, size);
}

int ConvertCodePage(std::wstring_view text, char* out, int size)
{
    // A character above 0xFF keeps only its low byte: 0x0141 becomes 0x41.
    return Deliver(text, out, size);
}

wchar_t ToLowerInUserLocale(wchar_t character)
{
    // Folds ASCII letters only and asks no locale, so results do not depend on the machine.
    return ToAsciiLower(character);
}

bool EqualsIgnoringCaseInUserLocale(std::wstring_view a, std::wstring_view b)
{
    return EqualsIgnoringCase(a, b);
}

// The linker's --wrap sends our calls of the runtime's wide functions here.
extern "C"
{
    // Counts units of 16 bits; the runtime's own function would step over four bytes at a time.
    size_t __wrap_wcslen(const char16_t* text)
    {
        return std::char_traits<char16_t>::length(text);
    }

    int __wrap_wmemcmp(const char16_t* a, const char16_t* b, size_t count)
    {
        return std::char_traits<char16_t>::compare(a, b, count);
    }

    const char16_t* __wrap_wmemchr(const char16_t* text, char16_t wanted, size_t count)
    {
        // Gives null if the character is not among the first count units, as wmemchr does.
        return std::char_traits<char16_t>::find(text, count, wanted);
    }

    char16_t* __wrap_wmemcpy(char16_t* target, const char16_t* source, size_t count)
    {
        // The ranges must not overlap here; the move below allows it. Both return the target, as
        // callers of the wide functions expect.
        return std::char_traits<char16_t>::copy(target, source, count);
    }

    char16_t* __wrap_wmemmove(char16_t* target, const char16_t* source, size_t count)
    {
        return std::char_traits<char16_t>::move(target, source, count);
    }
}
