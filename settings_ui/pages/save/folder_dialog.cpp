/*
 * Runs the shell's folder dialog and turns the chosen item into a path. The starting folder is
 * parsed beforehand and selected by a callback once the dialog has been set up.
 */
#include "settings_ui/pages/save/folder_dialog.h"

#include "foundation/windows/com.h"
#include "ui/helpers/paths.h"

#include <shlobj.h>

namespace
{

int CALLBACK SelectInitialFolder(HWND dialog, UINT event, LPARAM, LPARAM initialFolder)
{
    // FALSE says that the pointer is an item list and not a path string.
    if (event == BFFM_INITIALIZED && initialFolder)
        SendMessageW(dialog, BFFM_SETSELECTIONW, FALSE, initialFolder);
    return 0;
}

} // namespace

CStrBufW BrowseForFolder(HWND owner, const wchar_t* title, const wchar_t* initialFolder)
{
    const ScopedCom com;
    const UniqueItemIdList initial = ParseShellPath(initialFolder);
    BROWSEINFOW request = {
        .hwndOwner = owner,
        .lpszTitle = title,
        .ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE,
        .lpfn = SelectInitialFolder,
        .lParam = reinterpret_cast<LPARAM>(initial.Get()),
    };
    const UniqueItemIdList chosen(SHBrowseForFolderW(&request));
    wchar_t path[MAX_PATH];
    return chosen && SHGetPathFromIDListW(chosen.Get(), path) ? CStrBufW(path) : CStrBufW();
}
