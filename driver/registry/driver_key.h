// The registry key below which the driver keeps all its state, and its single values.
#pragma once

#include "driver/registry/reg_key.h"

inline constexpr wchar_t kDriverKeyPath[] = L"Software\\Brimvale Software\\PDF-Quillet 4.0 Varek\\Drivers";

enum class DriverHive
{
    Machine,
    User,
};

inline HKEY RootKeyOf(DriverHive hive)
{
    return hive == DriverHive::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// A SID text chooses that user's hive in the place of the current user's. False when memory runs out.
[[nodiscard]] bool GetDriverKeyPath(HKEY& root, CStrBufW& path, DriverHive hive, const char* sid = nullptr);

// The key is empty on failure; `error` receives the Windows error number either way.
CRegKeyEx OpenDriverRegKey(REGSAM access, DriverHive hive, const char* sid = nullptr, LONG* error = nullptr);
CRegKeyEx CreateDriverRegKey(REGSAM access, DriverHive hive, const char* sid = nullptr, LONG* error = nullptr);

// The readers give their fallback for a null key, a missing value, and any type but REG_DWORD or REG_SZ.
uint32_t ReadRegDword(const CRegKeyEx& key, const wchar_t* name, uint32_t fallback);
bool ReadRegString(const CRegKeyEx& key, const wchar_t* name, CStrBufW& text, const wchar_t* fallback = nullptr);

// The writers report nothing. A null text makes a value without any bytes.
void WriteRegDword(const CRegKeyEx& key, const wchar_t* name, uint32_t value);
void WriteRegString(const CRegKeyEx& key, const wchar_t* name, const wchar_t* text);
