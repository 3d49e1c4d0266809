// The text services that portable code takes from the system.
#pragma once

#include <cstdarg>
#include <string_view>

// printf by the rules of the Microsoft runtime. The answer is the length without the terminator, or negative.
int MeasureFormatted(const wchar_t* format, va_list arguments);
int MeasureFormatted(const char* format, va_list arguments);
int WriteFormatted(wchar_t* out, int size, const wchar_t* format, va_list arguments);
int WriteFormatted(char* out, int size, const char* format, va_list arguments);

// Between the ANSI code page and UTF-16. The answer is the count written, or with a size of 0 the count needed.
int ConvertCodePage(std::string_view text, wchar_t* out, int size);
int ConvertCodePage(std::wstring_view text, char* out, int size);

wchar_t ToLowerInUserLocale(wchar_t character);
bool EqualsIgnoringCaseInUserLocale(std::wstring_view a, std::wstring_view b);
