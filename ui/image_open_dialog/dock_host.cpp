#include "ui/image_open_dialog/dock_host.h"

#include "ui/helpers/translation.h"
#include "ui/image_open_dialog/file_dialog_base.h"
#include "ui/image_open_dialog/preview_button.h"

namespace
{

constexpr RECT kDefaultPaneRect = RectAt(0, 0, 150, 150);

} // namespace

void CDockHost::OnInitDone(const OpenDialogState& state)
{
    m_state = state;
    m_laidOut = false;
    if (!Handle() || !CreatePane())
        return;
    const CWindow toolbar = FindFileDialogToolbar(*this);
    if (AddToolbarButton(toolbar))
        m_toolbar = toolbar;
    UpdateButton();
    m_pane->SetLayout(m_state.layout);
}

bool CDockHost::CreatePane()
{
    Owned<CPreviewPane> pane = MakeOwned<CPreviewPane>(m_language);
    if (!pane || !pane->Create(Handle()) || !pane->CreateContent())
        return false;
    m_pane = std::move(pane);
    return true;
}

void CDockHost::OnFileOK()
{
    m_state.dialogRect = ScreenRect();
    if (!HasPane())
        return;
    m_state.layout = m_pane->GetLayout();
    m_state.previewRect = m_pane->ScreenRect();
}

void CDockHost::OnSelChange()
{
    if (!HasPane())
        return;
    if (const std::optional<CStrBufW> path = QueryFileDialogText(*this, CDM_GETFILEPATH))
        m_pane->SetFile(path->Text());
}

void CDockHost::LayOutFirst()
{
    m_laidOut = true;

    // Moving the dialog docks the pane, which must have its thickness by then.
    const RECT pane = IsRectEmpty(&m_state.previewRect) ? kDefaultPaneRect : m_state.previewRect;
    m_pane->Resize(WidthOf(pane), HeightOf(pane));
    if (const RECT dialog = m_state.dialogRect; !IsRectEmpty(&dialog))
        SetWindowPos(Handle(), nullptr, dialog.left, dialog.top, WidthOf(dialog), HeightOf(dialog),
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);

    // The default columns share the width that the pane has once it is docked.
    ShowPane(m_state.previewShown);
    m_pane->SetLayout(m_state.layout);
}

void CDockHost::DockPane()
{
    const RECT present = m_pane->ScreenRect();
    const RECT docked = DockedRect(m_pane->Side(), ScreenRect(), present);
    if (EqualRect(&docked, &present))
        return;
    m_state.previewRect = docked;
    m_pane->Move(docked);
}

void CDockHost::ShowPane(bool show)
{
    m_state.previewShown = show;
    if (show)
        DockPane();
    ShowWindow(*m_pane, show ? SW_SHOWNA : SW_HIDE);
}

void CDockHost::UpdateButton() const
{
    const bool shown = m_state.previewShown;
    if (m_toolbar)
        UpdateToolbarButton(m_toolbar, shown, Translate(m_language, shown ? L"Hide Preview" : L"Show Preview"));
}

MessageResult CDockHost::ProcessWindowMessage(const Message& message)
{
    if (!HasPane())
        return kNotHandled;
    if (message.IsCommand(kTogglePreviewCommand))
    {
        ShowPane(!m_state.previewShown);
        UpdateButton();
        return 0;
    }

    const bool placed = message.id == WM_MOVE || message.id == WM_SIZE;
    if (!m_laidOut && (placed || message.id == WM_SHOWWINDOW))
        LayOutFirst();
    else if (placed && m_state.previewShown && !IsIconic(Handle()))
        DockPane();
    return kNotHandled;
}

void CDockHost::OnFinalMessage()
{
    m_pane.reset();
    m_toolbar = nullptr;
}
