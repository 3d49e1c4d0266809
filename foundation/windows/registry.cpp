#include "foundation/windows/registry.h"

CStrBufW ReadRegStringValue(HKEY key, const wchar_t* name)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    CStrBufW text;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
        Failed(text.Reserve(static_cast<int32_t>(size / sizeof(wchar_t) + 1))))
        return {};
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.Data()), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};

    // The stored text may lack its terminator, or end before the value does.
    text.SetLength(static_cast<int32_t>(size / sizeof(wchar_t)));
    text.SetLength();
    return text;
}

CStrBufW ReadRegStringValue(HKEY parent, const wchar_t* keyPath, const wchar_t* name)
{
    UniqueRegKey key;
    if (RegOpenKeyExW(parent, keyPath, 0, KEY_READ, key.Put()) != ERROR_SUCCESS)
        return {};
    return ReadRegStringValue(key.Get(), name);
}
