// The system's Explorer-style open dialog, offering the formats of the imaging library. A derived class hears of what
// happens in it through the hook dialog, whose parent is the dialog that the user sees.
#pragma once

#include "imaging/registry/filter_string.h"
#include "ui/image_open_dialog/chosen_files.h"
#include "ui/window/dialog.h"

// The answer to CDM_GETFILEPATH, CDM_GETFOLDERPATH or CDM_GETSPEC, however long; nothing when the dialog has none.
std::optional<CStrBufW> QueryFileDialogText(CWindow fileDialog, UINT query);

class CFileDialogBase : public CFileDialogHook
{
public:
    // Needed once, before DoModal. `initialPath` names a folder or a file in it, and may be null.
    ResultCode Init(const wchar_t* initialPath, DWORD flags, FilterOptions options, HWND owner);

    // The parent, or else the active window, is the owner when Init was given none. A cancel is kImgAborted, as is any
    // error of the system's dialog, and leaves no chosen file.
    virtual ResultCode DoModal(HWND parent);

protected:
    explicit CFileDialogBase(const CUiLanguage* language) : m_language(language) {}

    MessageResult ProcessWindowMessage(const Message& message) override;

    virtual LRESULT OnInitDialog() { return TRUE; }
    virtual LRESULT OnFileOK() { return 0; }
    virtual LRESULT OnFolderChange() { return 0; }
    virtual LRESULT OnHelp() { return 0; }
    virtual LRESULT OnInitDone() { return 0; }
    virtual LRESULT OnSelChange() { return 0; }
    virtual LRESULT OnShareViolation() { return 0; }
    virtual LRESULT OnTypeChange() { return 0; }
    virtual MessageResult OnDestroy() { return kNotHandled; }

    const ChosenFiles& Chosen() const { return m_chosen; }

    // Takes what is highlighted in the open dialog as the choice so far.
    void TakeSelection();

private:
    bool BuildFilter(FilterOptions options);
    MessageResult OnNotify(UINT code);

    const CUiLanguage* m_language;
    HWND m_owner = nullptr;
    DWORD m_flags = 0;
    CStrBufW m_initialFolder;
    CArray<wchar_t> m_filter;
    CArray<wchar_t> m_fileBuffer;
    ChosenFiles m_chosen;
};
