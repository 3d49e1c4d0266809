#include "foundation/system/runtime_text.h"

#include "foundation/windows/win32.h"

#include <cstdio>

// The underscored functions are the runtime's own; the plain ones are MinGW's, where a wide %s takes a narrow string.

int MeasureFormatted(const wchar_t* format, va_list arguments)
{
    return _vscwprintf(format, arguments);
}

int MeasureFormatted(const char* format, va_list arguments)
{
    return _vscprintf(format, arguments);
}

int WriteFormatted(wchar_t* out, int size, const wchar_t* format, va_list arguments)
{
    return _vsnwprintf(out, static_cast<size_t>(size), format, arguments);
}

int WriteFormatted(char* out, int size, const char* format, va_list arguments)
{
    return _vsnprintf(out, static_cast<size_t>(size), format, arguments);
}

int ConvertCodePage(std::string_view text, wchar_t* out, int size)
{
    return MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, size);
}

int ConvertCodePage(std::wstring_view text, char* out, int size)
{
    return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, size, nullptr, nullptr);
}
