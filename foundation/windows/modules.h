// The files, folders and versions of loaded modules.
#pragma once

#include "foundation/text/str_buf.h"
#include "foundation/windows/handles.h"

#include <array>
#include <optional>

using VersionParts = std::array<uint32_t, 4>;

CStrBufW GetModulePath(HMODULE module);

// Ends in a backslash; empty on failure.
CStrBufW GetModuleFolder(HMODULE module);

// Reads up to four numbers separated by dots, dropping one that another character interrupts. True when the first is
// above 0.
bool ParseVersionString(const wchar_t* text, VersionParts& parts);

// A text of the module's version resource, in its first language. None when there is no such resource.
std::optional<CStrBufW> GetModuleVersionText(HMODULE module, const wchar_t* name);

// The FileVersion text of the module's version resource as four numbers; false when there is no such resource.
bool GetModuleFileVersion(CStrBufW& version, HMODULE module);

// Loads a library with the module's folder as the current directory, so that it and what it needs are found there.
UniqueModule LoadLibraryFromModuleDir(const wchar_t* file, HMODULE module);
