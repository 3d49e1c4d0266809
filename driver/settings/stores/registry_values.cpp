#include "driver/settings/stores/registry_values.h"

namespace
{

bool Suits(DWORD registryType, const ParamDesc& row)
{
    switch (registryType)
    {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
        return row.Type() == ParamType::String;
    case REG_BINARY:
        return row.Type() == ParamType::Binary || row.Type() == ParamType::Double || row.Has(RowFlags::Secret);
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
        return row.Type() == ParamType::Int32;
    case REG_QWORD:
        return row.Type() == ParamType::Int64;
    default:
        return false;
    }
}

// Reads the value as a `Stored` and sets it as a `Value`.
template <typename Value, typename Stored>
ResultCode LoadAs(LONG (CRegKeyEx::*query)(const wchar_t*, Stored&) const, const CRegKeyEx& key, const wchar_t* name,
                  ParamNode& leaf)
{
    Stored stored{};
    RETURN_IF_FAILED(RegistryResult((key.*query)(name, stored)));
    return leaf.SetValue(static_cast<Value>(stored));
}

ResultCode LoadSecret(const CRegKeyEx& key, const wchar_t* name, ParamNode& leaf)
{
    ByteBuffer sealed;
    CStrBufW text;
    RETURN_IF_FAILED(RegistryResult(key.QueryBinary(name, sealed)));
    RETURN_IF_FAILED(UnprotectSecret(sealed.Span(), text));
    return leaf.SetValue(TextView(text.Text()));
}

ResultCode SaveText(const CRegKeyEx& key, const ParamDesc& row, const wchar_t* text, SecretScope scope)
{
    if (!row.Has(RowFlags::Secret) || !*text)
        return RegistryResult(key.SetString(row.name, text));
    ByteBuffer sealed;
    RETURN_IF_FAILED(ProtectSecret(text, scope, sealed));
    return RegistryResult(key.SetBinary(row.name, sealed.Span()));
}

} // namespace

ResultCode RegistryResult(LONG error)
{
    return error == ERROR_SUCCESS ? kOk : error == ERROR_OUTOFMEMORY ? kParamOutOfMemory : SystemResult(error);
}

ResultCode LoadRegistryValue(const CRegKeyEx& key, const wchar_t* name, DWORD registryType, ParamRef leaf)
{
    ParamNode& node = *leaf.Node();
    if (!Suits(registryType, node.Row()))
        return kParamTypeMismatch;
    switch (leaf.Type())
    {
    case ParamType::Int32:
        return LoadAs<int32_t>(&CRegKeyEx::QueryDWORD, key, name, node);
    case ParamType::Int64:
        return LoadAs<int64_t>(&CRegKeyEx::QueryQWORD, key, name, node);
    case ParamType::Double:
        return LoadAs<double>(&CRegKeyEx::QueryDouble, key, name, node);
    case ParamType::String:
        return registryType == REG_BINARY ? LoadSecret(key, name, node)
                                          : LoadAs<std::wstring_view>(&CRegKeyEx::QueryString, key, name, node);
    default:
        return LoadAs<ByteSpan>(&CRegKeyEx::QueryBinary, key, name, node);
    }
}

ResultCode SaveRegistryValue(const CRegKeyEx& key, ParamRef leaf, SecretScope scope)
{
    const ParamDesc& row = leaf.Node()->Row();
    switch (leaf.Type())
    {
    case ParamType::Int32:
        return RegistryResult(key.SetDWORD(row.name, leaf.GetInt()));
    case ParamType::Int64:
        return RegistryResult(key.SetQWORD(row.name, leaf.GetInt64()));
    case ParamType::Double:
        return RegistryResult(key.SetDouble(row.name, leaf.GetDouble()));
    case ParamType::String:
        return SaveText(key, row, leaf.GetString(), scope);
    case ParamType::Binary:
        return RegistryResult(key.SetBinary(row.name, leaf.GetBinary()));
    default:
        return kOk;
    }
}
