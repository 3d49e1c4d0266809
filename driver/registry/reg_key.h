// An open registry key with typed access to its values. Results are Windows error numbers, and a query that fails
// leaves its output alone. What is stored is not trusted to have the right size or a terminator.
#pragma once

#include "foundation/bytes.h"
#include "foundation/memory/array.h"
#include "foundation/text/str_buf.h"
#include "foundation/windows/handles.h"

class CRegKeyEx : public UniqueRegKey
{
public:
    // These two keep the key that was held when they fail.
    LONG Create(HKEY parent, const wchar_t* name, REGSAM access, const wchar_t* className = nullptr);
    LONG Open(HKEY parent, const wchar_t* name, REGSAM access);
    void Close() { Reset(); }

    // None of the queries looks at the value's type.
    LONG QueryType(const wchar_t* name, DWORD& type) const;
    LONG QueryDWORD(const wchar_t* name, uint32_t& value) const { return QueryExactly(name, value); }
    LONG QueryQWORD(const wchar_t* name, uint64_t& value) const { return QueryExactly(name, value); }
    LONG QueryDouble(const wchar_t* name, double& value) const { return QueryExactly(name, value); }
    LONG QueryBinary(const wchar_t* name, ByteBuffer& bytes) const;
    LONG QueryString(const wchar_t* name, CStrBufW& text) const;

    LONG SetDWORD(const wchar_t* name, uint32_t value) const { return Set(name, REG_DWORD, BytesOf(value)); }
    LONG SetQWORD(const wchar_t* name, uint64_t value) const { return Set(name, REG_QWORD, BytesOf(value)); }
    LONG SetDouble(const wchar_t* name, double value) const { return Set(name, REG_BINARY, BytesOf(value)); }

    // No bytes are stored as two zero bytes, and a null text as an empty one.
    LONG SetBinary(const wchar_t* name, ByteSpan bytes) const;
    LONG SetString(const wchar_t* name, const wchar_t* text) const;

private:
    template <typename T>
    LONG QueryExactly(const wchar_t* name, T& value) const
    {
        T read{};
        DWORD size = sizeof(T);
        const LONG error = RegQueryValueExW(Get(), name, nullptr, nullptr, MutableBytesOf(read).data(), &size);
        if (error != ERROR_SUCCESS)
            return error;
        if (size != sizeof(T))
            return ERROR_DATATYPE_MISMATCH;
        value = read;
        return ERROR_SUCCESS;
    }

    LONG Set(const wchar_t* name, DWORD type, ByteSpan bytes) const;
};

// The name of a subkey, with room for the longest that the registry allows.
using RegKeyName = wchar_t[256];

// False past the last subkey.
bool GetSubkeyName(HKEY key, DWORD index, RegKeyName& name);

// Compares without regard to case, in any alphabet, as the registry compares the names of keys.
bool IsSameKeyName(std::wstring_view a, std::wstring_view b);

// Joins the parts that are not empty with backslashes. False when memory runs out: half a path names another key.
[[nodiscard]] bool JoinKeyPath(CStrBufW& path, std::initializer_list<std::wstring_view> parts);
