#include "settings_ui/page/file_dialog.h"

#include "ui/helpers/texts.h"
#include "ui/helpers/translation.h"

#include <cderr.h>

namespace
{

CStrBufW MakeFilter(const wchar_t* text)
{
    CStrBufW filter = StrBufConcatW(Trimmed(TextView(text)), L"||");
    std::replace(filter.Data(), filter.Data() + filter.Length(), L'|', L'\0');
    return filter;
}

CStrBufW Browse(decltype(&GetOpenFileNameW) show, DWORD flags, HWND owner, const FileDialogOptions& options,
                const CUiLanguage* language)
{
    const CStrBufW filter = MakeFilter(Translate(language, options.filter));
    wchar_t path[MAX_PATH];
    StrCopyNW(path, options.initialFile);
    OPENFILENAMEW request = {
        .lStructSize = sizeof request,
        .hwndOwner = owner,
        .lpstrFilter = filter.IsEmpty() ? nullptr : filter.Text(),
        .lpstrFile = path,
        .nMaxFile = MAX_PATH,
        .lpstrInitialDir = options.initialFolder,
        .lpstrTitle = options.title ? Translate(language, options.title) : nullptr,
        .Flags = flags | options.flags | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
        .lpstrDefExt = options.defaultExtension,
    };
    if (show(&request))
        return path;

    // A stored name that is no valid path keeps the dialog from opening at all.
    if (CommDlgExtendedError() != FNERR_INVALIDFILENAME)
        return {};
    path[0] = L'\0';
    return show(&request) ? CStrBufW(path) : CStrBufW();
}

} // namespace

CStrBufW BrowseForFileToOpen(HWND owner, const FileDialogOptions& options, const CUiLanguage* language)
{
    return Browse(GetOpenFileNameW, OFN_FILEMUSTEXIST, owner, options, language);
}

CStrBufW BrowseForFileToSave(HWND owner, const FileDialogOptions& options, const CUiLanguage* language)
{
    return Browse(GetSaveFileNameW, OFN_OVERWRITEPROMPT, owner, options, language);
}

CStrBufW BrowseForPdfFile(HWND owner, const wchar_t* title, const wchar_t* initialFile, const CUiLanguage* language)
{
    return BrowseForFileToOpen(owner, {title, L"Adobe PDF Files (*.pdf)|*.pdf", L"pdf", initialFile}, language);
}
