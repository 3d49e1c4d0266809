#include "settings_ui/page/themed_panel.h"

CThemedPanel::CThemedPanel(CSettingsPage& page, int templateId, Bindings bindings)
    : CDialogImpl(templateId), m_page(page), m_bindings(bindings)
{
    if (CTheme::IsAvailable() && CTheme::IsThemeActive())
        m_theme.Open(nullptr, L"Window");
}

bool CThemedPanel::CreateAt(int placeholderId)
{
    const CWindow placeholder = m_page.Item(placeholderId);
    const RECT place = placeholder.RectInParent();
    return Create(m_page) && SetWindowPos(Handle(), placeholder, place.left, place.top, 0, 0,
                                          SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

void CThemedPanel::Load()
{
    BoundControls().Load();
}

void CThemedPanel::Save()
{
    BoundControls().Save();
}

void CThemedPanel::OnLanguageChanged()
{
    BoundControls().FillLists(m_page.Language());
}

void CThemedPanel::Reload()
{
    const auto loading = Loading();
    Load();
    UpdateEnableState();
}

void CThemedPanel::Retranslate()
{
    const auto loading = Loading();
    ReloadDialogTexts(m_page.Language(), Handle(), TemplateId(), m_page);
    OnLanguageChanged();
}

MessageResult CThemedPanel::ProcessWindowMessage(const Message& message)
{
    if (message.id == WM_INITDIALOG)
    {
        TranslateWindow(m_page.Language(), Handle());
        BoundControls().FillLists(m_page.Language());
        OnInitDialog();
        Reload();
        FinishFirstLoad();
        return TRUE;
    }
    if (IsEditLosingFocus(message))
    {
        BoundControls().ValidateNumber(message.CommandId());
        return 0;
    }
    if (!IsLoading() && BoundControls().OnChange(message))
    {
        OnBoundControlChanged(message.CommandId());
        return 0;
    }
    if (const MessageResult result = ForwardUpDownStep(message))
        return result;
    return m_theme.IsNull() ? kNotHandled : DrawThemedBackground(message);
}

void CThemedPanel::OnBoundControlChanged(int)
{
    UpdateEnableState();
    m_page.NotifySheetModified();
}

MessageResult CThemedPanel::DrawThemedBackground(const Message& message) const
{
    if (message.id == WM_ERASEBKGND)
    {
        const RECT client = ClientRect();
        CTheme::DrawParentBackground(Handle(), message.Dc(), &client);
        return TRUE;
    }
    if ((message.id != WM_CTLCOLORSTATIC && message.id != WM_CTLCOLORBTN) || !IsButtonOrStatic(message.Control()))
        return kNotHandled;
    const RECT client = CWindow(message.Control()).ClientRect();
    CTheme::DrawParentBackground(message.Control(), message.Dc(), &client);
    return KeepDrawnBackground(message.Dc());
}

bool IsButtonOrStatic(CWindow control)
{
    return control.IsOfClass(WC_BUTTONW) || control.IsOfClass(WC_STATICW);
}

LRESULT KeepDrawnBackground(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
}
