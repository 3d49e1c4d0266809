// The user's standard folders, and the macros such as %MyDocuments% that stand for them in stored paths.
#pragma once

#include "foundation/text/str_buf.h"

enum class StandardFolder : uint32_t
{
    Desktop = 1,
    MyDocuments = 2,
    MyPictures = 3,
    Favorites = 4,
    Temp = 100,
    Tmp = 101,
};

// Both are empty when there is no such folder.
CStrBufW GetSpecialFolderText(int csidl);
CStrBufW GetStandardFolder(StandardFolder folder);

// Replaces a macro or an environment variable at the start of a path. No path, or an unknown macro, means My Documents.
CStrBufW ExpandFolderMacro(const wchar_t* path);

// Replaces the longest standard folder that holds the path by its macro.
CStrBufW CollapseFolderMacro(const wchar_t* path);
