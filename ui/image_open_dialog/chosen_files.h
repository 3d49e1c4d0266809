// What the user chose in a file dialog: a folder, and one or several names in it.
#pragma once

#include "foundation/text/str_buf.h"

#include <optional>

struct ChosenFiles
{
    CStrBufW folder; // ends in a separator, unless it is empty
    CStrBufW files;  // one name, or several in double quotes with a blank between them

    // The first name with the folder in front.
    CStrBufW FirstPath() const;
};

// Reads the file buffer of a dialog that has ended: one path or, with multi-selection, perhaps a folder and names that
// an empty one closes. Nothing when memory runs out.
std::optional<ChosenFiles> ParseFileBuffer(const wchar_t* buffer, bool multiSelect);

// Up to and including the last separator; empty when there is none.
std::wstring_view FolderPartOf(std::wstring_view path);

// An empty folder stays empty. False when memory runs out.
bool EnsureTrailingSeparator(CStrBufW& folder);
