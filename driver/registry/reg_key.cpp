#include "driver/registry/reg_key.h"

namespace
{

wchar_t ToUpper(wchar_t c)
{
    CharUpperBuffW(&c, 1);
    return c;
}

} // namespace

LONG CRegKeyEx::Create(HKEY parent, const wchar_t* name, REGSAM access, const wchar_t* className)
{
    HKEY key = nullptr;
    const LONG error = RegCreateKeyExW(parent, name, 0, const_cast<wchar_t*>(className), REG_OPTION_NON_VOLATILE,
                                       access, nullptr, &key, nullptr);
    if (error == ERROR_SUCCESS)
        Reset(key);
    return error;
}

LONG CRegKeyEx::Open(HKEY parent, const wchar_t* name, REGSAM access)
{
    HKEY key = nullptr;
    const LONG error = RegOpenKeyExW(parent, name, 0, access, &key);
    if (error == ERROR_SUCCESS)
        Reset(key);
    return error;
}

LONG CRegKeyEx::QueryType(const wchar_t* name, DWORD& type) const
{
    return RegQueryValueExW(Get(), name, nullptr, &type, nullptr, nullptr);
}

LONG CRegKeyEx::QueryBinary(const wchar_t* name, ByteBuffer& bytes) const
{
    ByteBuffer read;
    DWORD size = 0;
    LONG error = RegQueryValueExW(Get(), name, nullptr, nullptr, nullptr, &size);
    if (error == ERROR_SUCCESS && size != 0)
    {
        if (!read.Resize(size))
            return ERROR_OUTOFMEMORY;
        error = RegQueryValueExW(Get(), name, nullptr, nullptr, read.Data(), &size);
        read.Truncate(size);
    }
    if (error == ERROR_SUCCESS)
        bytes.Swap(read);
    return error;
}

LONG CRegKeyEx::QueryString(const wchar_t* name, CStrBufW& text) const
{
    ByteBuffer bytes;
    if (const LONG error = QueryBinary(name, bytes))
        return error;
    const std::wstring_view stored(reinterpret_cast<const wchar_t*>(bytes.Data()), bytes.Count() / sizeof(wchar_t));
    return Failed(text.Assign(stored.substr(0, stored.find(L'\0')))) ? ERROR_OUTOFMEMORY : ERROR_SUCCESS;
}

LONG CRegKeyEx::SetBinary(const wchar_t* name, ByteSpan bytes) const
{
    static constexpr uint8_t kNoBytes[2] = {};
    return Set(name, REG_BINARY, bytes.empty() ? kNoBytes : bytes);
}

LONG CRegKeyEx::SetString(const wchar_t* name, const wchar_t* text) const
{
    const std::wstring_view view = text ? text : L"";
    return Set(name, REG_SZ, {reinterpret_cast<const uint8_t*>(view.data()), (view.size() + 1) * sizeof(wchar_t)});
}

LONG CRegKeyEx::Set(const wchar_t* name, DWORD type, ByteSpan bytes) const
{
    return RegSetValueExW(Get(), name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
}

bool GetSubkeyName(HKEY key, DWORD index, RegKeyName& name)
{
    DWORD length = std::size(name);
    return RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool IsSameKeyName(std::wstring_view a, std::wstring_view b)
{
    return std::ranges::equal(a, b, {}, ToUpper, ToUpper);
}

bool JoinKeyPath(CStrBufW& path, std::initializer_list<std::wstring_view> parts)
{
    CStrBufW joined;
    for (const std::wstring_view part : parts)
    {
        if (part.empty())
            continue;
        if ((!joined.IsEmpty() && Failed(joined.AppendChar(L'\\'))) || Failed(joined.Append(part)))
            return false;
    }
    path.Swap(joined);
    return true;
}
