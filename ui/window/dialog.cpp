#include "ui/window/dialog.h"

#include "foundation/result.h"
#include "ui/window/pending_creation.h"

namespace
{

// The dialog manager takes the results of these from the procedure's return value.
bool IsAnsweredDirectly(UINT id)
{
    return id == WM_INITDIALOG || (id >= WM_CTLCOLORMSGBOX && id <= WM_CTLCOLORSTATIC) || id == WM_COMPAREITEM ||
           id == WM_VKEYTOITEM || id == WM_CHARTOITEM || id == WM_QUERYDRAGICON;
}

void SetDialogProc(HWND window, DLGPROC procedure)
{
    SetWindowLongPtrW(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
}

} // namespace

// The window must not call into the library any more, which may be unloaded before the window goes.
CDialogBase::~CDialogBase()
{
    if (Handle())
        SetDialogProc(Handle(), nullptr);
}

void CDialogBase::EnableItems(std::initializer_list<int> ids, bool enable) const
{
    for (const int id : ids)
        Item(id).Enable(enable);
}

void CDialogBase::ShowItems(std::initializer_list<int> ids, bool show) const
{
    for (const int id : ids)
        Item(id).Show(show);
}

INT_PTR CALLBACK CDialogBase::DialogProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    const Message message = {window, id, wParam, lParam};
    Delivery delivery(message);
    const MessageResult result = delivery.Process();
    if (!result || id == WM_NCDESTROY)
        return id == WM_INITDIALOG;
    if (IsAnsweredDirectly(id))
        return *result;
    SetWindowLongPtrW(window, DWLP_MSGRESULT, *result);
    return TRUE;
}

INT_PTR CDialogImpl::DoModal(HWND owner)
{
    if (Handle())
        return -1;
    const PendingCreation pending(*this, PendingCreation::kDialog);
    return DialogBoxParamW(ThisModule(), MAKEINTRESOURCEW(m_templateId), owner, FirstMessageProc, 0);
}

bool CDialogImpl::Create(HWND parent)
{
    if (Handle())
        return false;
    const PendingCreation pending(*this, PendingCreation::kDialog);
    return CreateDialogParamW(ThisModule(), MAKEINTRESOURCEW(m_templateId), parent, FirstMessageProc, 0) != nullptr;
}

INT_PTR CALLBACK CDialogImpl::FirstMessageProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    SetDialogProc(window, DialogProc);
    if (auto* const dialog = static_cast<CDialogImpl*>(PendingCreation::Claim(PendingCreation::kDialog)))
        dialog->Bind(window);
    return DialogProc(window, id, wParam, lParam);
}

HPROPSHEETPAGE CPropertyPageImpl::CreatePage()
{
    PROPSHEETPAGEW page = {};
    page.dwSize = PROPSHEETPAGEW_V2_SIZE; // the largest that the common controls of Windows 2000 accept
    page.dwFlags = PSP_USECALLBACK | (m_title.IsEmpty() ? 0 : PSP_USETITLE);
    page.hInstance = ThisModule();
    page.pszTemplate = MAKEINTRESOURCEW(m_templateId);
    page.pszTitle = m_title.Text();
    page.pfnDlgProc = PageProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
    page.pfnCallback = PageCallback;
    return CreatePropertySheetPageW(&page);
}

INT_PTR CALLBACK CPropertyPageImpl::PageProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    if (id == WM_INITDIALOG)
        reinterpret_cast<CPropertyPageImpl*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam)->Bind(window);
    return DialogProc(window, id, wParam, lParam);
}

UINT CALLBACK CPropertyPageImpl::PageCallback(HWND, UINT event, PROPSHEETPAGEW* page)
{
    auto* const self = reinterpret_cast<CPropertyPageImpl*>(page->lParam);
    return CatchAll(false, [&] {
        if (event == PSPCB_RELEASE)
            self->OnPageRelease();
        return event == PSPCB_CREATE && self->OnPageCreate();
    });
}

void CFileDialogHook::InstallHook(OPENFILENAMEW& request)
{
    request.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
    request.lpfnHook = HookProc;
    request.lCustData = reinterpret_cast<LPARAM>(this);
}

UINT_PTR CALLBACK CFileDialogHook::HookProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    if (id == WM_INITDIALOG)
        reinterpret_cast<CFileDialogHook*>(reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData)->Bind(window);
    return static_cast<UINT_PTR>(DialogProc(window, id, wParam, lParam));
}
