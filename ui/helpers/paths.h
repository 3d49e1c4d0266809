// Folders, and the shell's names for them. The paths of special folders come from foundation/windows/folders.h.
#pragma once

#include "foundation/windows/com.h"

#include <shtypes.h>

using UniqueItemIdList = UniqueResource<LPITEMIDLIST, CoTaskMemFree>;

// Creates the missing folders of an absolute path; what follows the last backslash is a file's name and is left out.
// False when one cannot be had or there is none below the root. A relative path is accepted and nothing is done.
bool CreateDirectoryTree(const wchar_t* path);

// Empty when the shell does not know the path.
UniqueItemIdList ParseShellPath(const wchar_t* path);
