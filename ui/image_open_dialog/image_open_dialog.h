// The open dialog for image files, with its docked preview. The settings pages use it through img_dlg.h.
#pragma once

#include "ui/image_open_dialog/dock_host.h"
#include "ui/image_open_dialog/file_dialog_base.h"

class CImageOpenDialog : public CFileDialogBase
{
public:
    explicit CImageOpenDialog(const CUiLanguage* language) : CFileDialogBase(language), m_dockHost(language) {}

    // Has the layout read from that key when the dialog opens, and written there when a file was chosen.
    ResultCode KeepStateIn(HKEY root, const wchar_t* path);

    ResultCode DoModal(HWND parent) override;

    // The full path of the first chosen file.
    CStrBufW GetFileName() const { return Chosen().FirstPath(); }

private:
    LRESULT OnInitDialog() override;
    LRESULT OnInitDone() override;
    LRESULT OnSelChange() override;
    LRESULT OnFileOK() override;

    HKEY m_stateRoot = nullptr;
    CStrBufW m_stateKey;
    OpenDialogState m_state;
    CDockHost m_dockHost;
};
