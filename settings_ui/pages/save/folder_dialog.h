// The shell's dialog for choosing a folder.
#pragma once

#include "foundation/text/str_buf.h"
#include "foundation/windows/win32.h"

// Empty after a cancel, and for a folder that is not in the file system.
CStrBufW BrowseForFolder(HWND owner, const wchar_t* title, const wchar_t* initialFolder);
