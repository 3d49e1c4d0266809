/*
 * Turns mouse and keyboard input on the sheet's picture into new page placements, and paints that
 * picture through a memory buffer. Holding the mouse capture is what marks a drag: OnButtonDown
 * records the grip and the starting placement and then takes the capture, and OnMouseMove and
 * OnKey choose their branch by it. Placements made by the user go through Place, which notifies
 * the parent, while Update stores a layout without notifying.
 */
#include "settings_ui/previews/paper_preview.h"

#include "settings_ui/previews/paper_painter.h"
#include "ui/window/paint.h"

namespace
{

constexpr LOGFONTW kFont = {.lfHeight = -10, .lfWeight = FW_BOLD, .lfFaceName = L"Arial"};

const wchar_t* CursorOf(PageGrip grip)
{
    if (grip == PageGrip::TopLeft || grip == PageGrip::BottomRight)
        return IDC_SIZENWSE;
    if (grip == PageGrip::TopRight || grip == PageGrip::BottomLeft)
        return IDC_SIZENESW;
    return grip == PageGrip::Inside ? IDC_SIZEALL : IDC_ARROW;
}

} // namespace

bool CPaperPreview::Attach(HWND control, const CUiLanguage* language)
{
    m_language = language;
    m_font.Reset(CreateFontIndirectW(&kFont));
    return SubclassWindow(control);
}

void CPaperPreview::Update(const PaperLayout& layout)
{
    m_layout = layout;
    Invalidate();
}

MessageResult CPaperPreview::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(PaintDc(message).Get());
        return 0;
    // Paint covers the client area from its buffer, so erasing first would only add flicker.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_LBUTTONDOWN:
        return OnButtonDown(message.Point());
    case WM_MOUSEMOVE:
        return OnMouseMove(message.Point());
    case WM_LBUTTONUP:
        ReleaseCaptureIfHeld();
        return 0;
    case WM_KEYDOWN:
        return OnKey(message.wParam);
    // During a drag Tab is claimed too, so that it cannot move the focus away, and Escape comes to
    // OnKey instead of closing the dialog.
    case WM_GETDLGCODE:
        // Without Tab the keyboard could never leave.
        return message.wParam == VK_TAB && !HasCapture() ? DLGC_WANTARROWS : DLGC_WANTALLKEYS;
    default:
        return kNotHandled;
    }
}

void CPaperPreview::Paint(HDC target) const
{
    const RECT client = ClientRect();
    const CMemoryPaintDC buffer(target, &client);
    PaintPaperLayout(buffer.Get(), client, m_layout, m_font.Get(), m_language);
}

MessageResult CPaperPreview::OnButtonDown(POINT point)
{
    Focus();
    m_drag = {HitTest(m_layout, ClientRect(), point), point, m_layout.placement};
    if (m_drag.grip == PageGrip::None)
        return kNotHandled;
    SetCursor(LoadCursorW(nullptr, CursorOf(m_drag.grip)));
    SetCapture(Handle());
    return 0;
}

MessageResult CPaperPreview::OnMouseMove(POINT point)
{
    if (!HasCapture())
    {
        SetCursor(LoadCursorW(nullptr, CursorOf(HitTest(m_layout, ClientRect(), point))));
        return kNotHandled;
    }
    Place(DragPage(m_layout, ClientRect(), m_drag, point));
    return 0;
}

MessageResult CPaperPreview::OnKey(WPARAM key)
{
    std::optional<PagePlacement> placement;
    // Without a drag the key may nudge the page. During one only Escape counts, and it brings back
    // the placement from before the button went down.
    if (!HasCapture())
        placement = NudgePage(m_layout, key, GetKeyState(VK_SHIFT) < 0);
    else if (key == VK_ESCAPE)
        placement = m_drag.start;
    if (!placement)
        return kNotHandled;
    ReleaseCaptureIfHeld();
    Place(*placement);
    return 0;
}

void CPaperPreview::Place(const PagePlacement& placement)
{
    // Stored before the message goes out, because the parent reads it back through Layout().
    m_layout.placement = placement;
    Invalidate();
    Parent().Send(WM_COMMAND, MAKEWPARAM(Id(), kPagePlacementChanged), Handle());
}
