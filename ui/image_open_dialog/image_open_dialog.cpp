#include "ui/image_open_dialog/image_open_dialog.h"

ResultCode CImageOpenDialog::KeepStateIn(HKEY root, const wchar_t* path)
{
    if (Failed(StrBufAssignW(m_stateKey, path)))
        return kImgOutOfMemory;
    m_stateRoot = root;
    return kOk;
}

ResultCode CImageOpenDialog::DoModal(HWND parent)
{
    RETURN_IF_FAILED(CFileDialogBase::DoModal(parent));
    m_state = m_dockHost.State();
    if (m_stateRoot)
        WriteOpenDialogState(m_stateRoot, m_stateKey.Text(), m_state);
    return kOk;
}

LRESULT CImageOpenDialog::OnInitDialog()
{
    m_dockHost.SubclassWindow(Parent());
    if (m_stateRoot)
        m_state = ReadOpenDialogState(m_stateRoot, m_stateKey.Text());
    return TRUE;
}

LRESULT CImageOpenDialog::OnInitDone()
{
    m_dockHost.OnInitDone(m_state);
    return 0;
}

LRESULT CImageOpenDialog::OnSelChange()
{
    TakeSelection();
    m_dockHost.OnSelChange();
    return 0;
}

LRESULT CImageOpenDialog::OnFileOK()
{
    m_dockHost.OnFileOK();
    return 0;
}
