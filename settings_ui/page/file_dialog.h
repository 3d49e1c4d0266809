// The system's dialogs for choosing one file.
#pragma once

#include "foundation/language/ui_language.h"
#include "foundation/windows/win32.h"

#include <commdlg.h>

struct FileDialogOptions
{
    const wchar_t* title = nullptr;  // in English, as is the filter
    const wchar_t* filter = nullptr; // "Description|*.ext", or several such pairs
    const wchar_t* defaultExtension = nullptr;
    const wchar_t* initialFile = nullptr;
    const wchar_t* initialFolder = nullptr;
    DWORD flags = 0; // further OFN_ flags
};

// All answer the full path, or an empty text after a cancel. A file to open must exist; one to save is confirmed before
// it is replaced.
CStrBufW BrowseForFileToOpen(HWND owner, const FileDialogOptions& options, const CUiLanguage* language);
CStrBufW BrowseForFileToSave(HWND owner, const FileDialogOptions& options, const CUiLanguage* language);
CStrBufW BrowseForPdfFile(HWND owner, const wchar_t* title, const wchar_t* initialFile, const CUiLanguage* language);

// For the field beside such a file, which takes the password that opens it.
inline constexpr int kLongestPdfPassword = 32;
