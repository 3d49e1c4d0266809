// Lets a test answer a Windows call in the place of the system: a full disk, a later time, a spooler with a job.
#pragma once

#include "foundation/windows/win32.h"
#include "tests/support/test.h"

#include <algorithm>

namespace test
{

// While it lives, the test program's own calls of the function go to `replacement`.
template <typename Function>
class ImportHook
{
public:
    ImportHook(const wchar_t* module, const char* name, Function* replacement) : m_replacement(replacement)
    {
        original = FindExport<Function>(GetModuleHandleW(module), name);
        REQUIRE(Exchange(original, replacement));
    }

    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;
    ~ImportHook() { Exchange(m_replacement, original); }

    static inline Function* original = nullptr;

private:
    static bool Exchange(Function* from, Function* to)
    {
        auto* base = reinterpret_cast<uint8_t*>(GetModuleHandleW(nullptr));
        auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY place = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
        const std::span imports(reinterpret_cast<Function**>(base + place.VirtualAddress), place.Size / sizeof(void*));

        DWORD protection = 0;
        VirtualProtect(imports.data(), imports.size_bytes(), PAGE_READWRITE, &protection);
        const bool isImported = std::ranges::count(imports, from) != 0;
        std::ranges::replace(imports, from, to);
        return isImported;
    }

    Function* m_replacement;
};

} // namespace test
