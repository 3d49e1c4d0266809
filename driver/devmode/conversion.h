// Reads and converts DEVMODEs of other versions and other drivers, never past the sizes that they state.
#pragma once

#include "driver/devmode/layout.h"

#include <optional>

// The text of a field, which may fill it and lack the terminator.
template <size_t Size>
std::wstring_view FieldText(const wchar_t (&field)[Size])
{
    const std::wstring_view whole(field, Size);
    return whole.substr(0, whole.find(L'\0'));
}

inline ByteSpan PublicBytesOf(const DEVMODEW& devmode)
{
    return {reinterpret_cast<const uint8_t*>(&devmode), devmode.dmSize};
}

// A copy at our own sizes: zero where the public part is shorter, and the template's private part unless it has ours.
DrvDevmode SnapshotDevmode(const DEVMODEW& devmode);

// Copies as much of both parts as both DEVMODEs hold, and answers that many bytes. The destination keeps its sizes and
// its driver version. Nothing, and no change, when the version of either cannot be told.
std::optional<int32_t> ConvertDevmode(const DEVMODEW& source, DEVMODEW& destination);
