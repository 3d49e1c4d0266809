// The flat interface through which the settings pages let the user pick an image file, in the system's open dialog with
// a preview docked to it. Nothing is kept from one dialog to the next.
#pragma once

#include "foundation/windows/win32.h"
#include "imaging/registry/filter_string.h"

class CImageOpenDialog;

// Null is accepted.
ResultCode ImgDlg_Release(CImageOpenDialog* dialog);

struct ImageDialogReleaser
{
    void operator()(CImageOpenDialog* dialog) const { static_cast<void>(ImgDlg_Release(dialog)); }
};
using OwnedImageDialog = std::unique_ptr<CImageOpenDialog, ImageDialogReleaser>;

// `initialPath` names a folder or a file in it, and may be null. `flags` are further OFN_ flags. The language must
// outlive the dialog.
ResultCode ImgDlg_Create(const wchar_t* initialPath, DWORD flags, FilterOptions options, HWND owner,
                         const CUiLanguage* language, OwnedImageDialog& dialog);

// kImgAborted for a cancel, and for any error of the system's dialog.
ResultCode ImgDlg_Show(CImageOpenDialog* dialog, HWND parent);

// The full path of the first chosen file; empty after a cancel. `length` brings the size of the buffer, if there is
// one, and receives the characters needed, terminator included. A path that is cut is still terminated.
ResultCode ImgDlg_GetFileName(const CImageOpenDialog* dialog, wchar_t* buffer, uint32_t* length);

// All of the above in one call: the chosen file's path, or an empty text when none was chosen.
CStrBufW BrowseForImageFile(HWND parent, const wchar_t* currentPath, const CUiLanguage* language);
