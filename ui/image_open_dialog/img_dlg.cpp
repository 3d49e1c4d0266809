#include "ui/image_open_dialog/img_dlg.h"

#include "ui/image_open_dialog/image_open_dialog.h"

ResultCode ImgDlg_Create(const wchar_t* initialPath, DWORD flags, FilterOptions options, HWND owner,
                         const CUiLanguage* language, OwnedImageDialog& dialog)
{
    dialog.reset();
    Owned<CImageOpenDialog> created = MakeOwned<CImageOpenDialog>(language);
    if (!created)
        return kImgOutOfMemory;
    RETURN_IF_FAILED(created->Init(initialPath, flags, options, owner));
    dialog.reset(created.release());
    return kOk;
}

ResultCode ImgDlg_Show(CImageOpenDialog* dialog, HWND parent)
{
    return dialog ? dialog->DoModal(parent) : kImgInvalidArgument;
}

ResultCode ImgDlg_GetFileName(const CImageOpenDialog* dialog, wchar_t* buffer, uint32_t* length)
{
    if (!dialog || !length)
        return kImgInvalidArgument;
    const CStrBufW path = dialog->GetFileName();
    const auto needed = static_cast<uint32_t>(path.Length()) + 1;
    if (buffer && *length != 0)
        StrCopyNW(buffer, path.Text(), static_cast<int32_t>(std::min(*length, needed)));
    *length = needed;
    return kOk;
}

ResultCode ImgDlg_Release(CImageOpenDialog* dialog)
{
    delete dialog;
    return kOk;
}

CStrBufW BrowseForImageFile(HWND parent, const wchar_t* currentPath, const CUiLanguage* language)
{
    OwnedImageDialog dialog;
    if (Failed(ImgDlg_Create(currentPath, 0, FilterOptions::None, nullptr, language, dialog)) ||
        Failed(ImgDlg_Show(dialog.get(), parent)))
        return {};
    return dialog->GetFileName();
}
