// The one way to include <windows.h>. The build sets the target version and UNICODE.
#pragma once

#include <windows.h>

// The module that this code is linked into: the DLL, or a test or a tool.
HMODULE ThisModule();

// Null when the module or the export is missing.
template <typename Function>
Function* FindExport(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}
