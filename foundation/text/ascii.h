// Character classes and case folding that do not depend on the locale.
#pragma once

#include <algorithm>
#include <string_view>

template <typename Char>
constexpr bool IsAsciiDigit(Char c)
{
    return c >= '0' && c <= '9';
}

template <typename Char>
constexpr Char ToAsciiLower(Char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <typename Char>
constexpr Char ToAsciiUpper(Char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

// -1 for a character that is no hexadecimal digit.
template <typename Char>
constexpr int HexDigitValue(Char c)
{
    const Char lower = ToAsciiLower(c);
    return IsAsciiDigit(c) ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

constexpr bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return std::ranges::equal(a, b, {}, ToAsciiLower<wchar_t>, ToAsciiLower<wchar_t>);
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, ToAsciiLower<char>, ToAsciiLower<char>);
}
