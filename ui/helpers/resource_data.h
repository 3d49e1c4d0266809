// The bytes of a module's resources.
#pragma once

#include "foundation/bytes.h"
#include "foundation/windows/win32.h"

// Valid for as long as the module is loaded; empty when there is no such resource.
inline ByteSpan GetResourceData(HMODULE module, int id, const wchar_t* type)
{
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    const void* data = resource ? LockResource(LoadResource(module, resource)) : nullptr;
    return data ? ByteSpan(static_cast<const uint8_t*>(data), SizeofResource(module, resource)) : ByteSpan();
}
