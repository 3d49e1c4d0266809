#include "driver/registry/driver_key.h"

#include "foundation/text/conversion.h"

namespace
{

CRegKeyEx ReachDriverKey(bool create, REGSAM access, DriverHive hive, const char* sid, LONG* errorOut)
{
    CRegKeyEx key;
    HKEY root = nullptr;
    CStrBufW path;
    LONG error = ERROR_OUTOFMEMORY;
    if (GetDriverKeyPath(root, path, hive, sid))
        error = create ? key.Create(root, path.Text(), access) : key.Open(root, path.Text(), access);
    if (errorOut)
        *errorOut = error;
    return key;
}

bool HasType(const CRegKeyEx& key, const wchar_t* name, DWORD wanted)
{
    DWORD type = REG_NONE;
    return key && key.QueryType(name, type) == ERROR_SUCCESS && type == wanted;
}

} // namespace

bool GetDriverKeyPath(HKEY& root, CStrBufW& path, DriverHive hive, const char* sid)
{
    CStrBufW user;
    if (hive == DriverHive::User && !TextView(sid).empty() && Failed(StrBufAppendAnsiAsWide(user, sid)))
        return false;
    root = user.IsEmpty() ? RootKeyOf(hive) : HKEY_USERS;
    return JoinKeyPath(path, {user, kDriverKeyPath});
}

CRegKeyEx OpenDriverRegKey(REGSAM access, DriverHive hive, const char* sid, LONG* error)
{
    return ReachDriverKey(false, access, hive, sid, error);
}

CRegKeyEx CreateDriverRegKey(REGSAM access, DriverHive hive, const char* sid, LONG* error)
{
    return ReachDriverKey(true, access, hive, sid, error);
}

uint32_t ReadRegDword(const CRegKeyEx& key, const wchar_t* name, uint32_t fallback)
{
    uint32_t value = fallback;
    if (HasType(key, name, REG_DWORD))
        key.QueryDWORD(name, value);
    return value;
}

bool ReadRegString(const CRegKeyEx& key, const wchar_t* name, CStrBufW& text, const wchar_t* fallback)
{
    if (HasType(key, name, REG_SZ) && key.QueryString(name, text) == ERROR_SUCCESS)
        return true;
    text = CStrBufW(fallback);
    return false;
}

void WriteRegDword(const CRegKeyEx& key, const wchar_t* name, uint32_t value)
{
    key.SetDWORD(name, value);
}

void WriteRegString(const CRegKeyEx& key, const wchar_t* name, const wchar_t* text)
{
    if (text)
        key.SetString(name, text);
    else
        RegSetValueExW(key.Get(), name, 0, REG_SZ, nullptr, 0);
}
