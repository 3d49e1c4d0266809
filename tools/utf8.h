// What the tools print is plain UTF-8, unlike the marked form in which the library stores names.
#pragma once

#include <windows.h>

#include <string>

inline std::string ToUtf8(std::wstring_view text)
{
    constexpr size_t kMostBytesPerUnit = 3;
    std::string bytes(text.size() * kMostBytesPerUnit, '\0');
    bytes.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}
