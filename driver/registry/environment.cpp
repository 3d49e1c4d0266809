#include "driver/registry/environment.h"

namespace
{

constexpr wchar_t kUserEnvironmentKey[] = L"Environment";
constexpr wchar_t kMachineEnvironmentKey[] = L"System\\CurrentControlSet\\Control\\Session Manager\\Environment";

// For a call that answers the size it needs when its buffer is too small. Empty on failure.
CStrBufW QueryText(DWORD(WINAPI* query)(const wchar_t*, wchar_t*, DWORD), const wchar_t* argument)
{
    CStrBufW text;
    const DWORD size = query(argument, nullptr, 0);
    if (size == 0 || Failed(text.Reserve(static_cast<int32_t>(size))) || query(argument, text.Data(), size) > size)
        return {};
    text.SetLength();
    return text;
}

} // namespace

CStrBufW ReadProcessEnvironmentValue(const wchar_t* name)
{
    return QueryText(GetEnvironmentVariableW, name);
}

CStrBufW ReadEnvironmentValue(const wchar_t* name, DriverHive hive)
{
    const wchar_t* path = hive == DriverHive::User ? kUserEnvironmentKey : kMachineEnvironmentKey;
    CRegKeyEx key;
    DWORD type = REG_NONE;
    CStrBufW value;
    if (key.Open(RootKeyOf(hive), path, KEY_QUERY_VALUE) == ERROR_SUCCESS)
        key.QueryType(name, type);
    if (type == REG_SZ || type == REG_EXPAND_SZ)
        key.QueryString(name, value);
    if (type == REG_EXPAND_SZ)
        ExpandVariables(value);
    return value;
}

void ExpandVariables(CStrBufW& text)
{
    if (CStrBufW expanded = QueryText(ExpandEnvironmentStringsW, text.Text()); expanded.HasStorage())
        text.Swap(expanded);
}
