// Dialogs made from the library's templates: modal and modeless ones, property pages, and the hook of a file dialog.
// Their handlers return results as a window's do; DWLP_MSGRESULT is taken care of here.
#pragma once

#include "ui/window/window_base.h"

#include <commdlg.h>
#include <prsht.h>

#include <initializer_list>

class CDialogBase : public CWindowBase
{
public:
    ~CDialogBase() override;

    void EnableItems(std::initializer_list<int> ids, bool enable) const;
    void ShowItems(std::initializer_list<int> ids, bool show) const;

protected:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
};

class CDialogImpl : public CDialogBase
{
public:
    explicit CDialogImpl(int templateId) : m_templateId(templateId) {}

    int TemplateId() const { return m_templateId; }

    // What EndDialog was given, or -1 when the dialog could not be made.
    INT_PTR DoModal(HWND owner = GetActiveWindow());
    void EndDialog(INT_PTR result) const { ::EndDialog(Handle(), result); }

    // A modeless dialog, or a child when the template says so.
    bool Create(HWND parent);

private:
    static INT_PTR CALLBACK FirstMessageProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam);

    int m_templateId;
};

// A page of somebody else's property sheet, which makes and destroys its window. Messages arrive from WM_INITDIALOG on.
class CPropertyPageImpl : public CDialogBase
{
public:
    explicit CPropertyPageImpl(int templateId) : m_templateId(templateId) {}

    int TemplateId() const { return m_templateId; }

    // Takes the place of the template's caption in pages that are created from now on.
    void SetTitle(const wchar_t* title) { m_title = title; }

    // The handle belongs to the sheet that it is added to, and this object must outlive it. Null on failure.
    HPROPSHEETPAGE CreatePage();

protected:
    // The page's callback: its window is about to be created (false refuses), or the page is being destroyed.
    virtual bool OnPageCreate() { return true; }
    virtual void OnPageRelease() {}

private:
    static INT_PTR CALLBACK PageProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
    static UINT CALLBACK PageCallback(HWND, UINT event, PROPSHEETPAGEW* page);

    int m_templateId;
    CStrBufW m_title;
};

// The hidden child through which an Explorer-style file dialog reports; the dialog itself is Parent().
class CFileDialogHook : public CDialogBase
{
protected:
    // Sets the hook procedure, lCustData and the flags that they need.
    void InstallHook(OPENFILENAMEW& request);

private:
    static UINT_PTR CALLBACK HookProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
};
