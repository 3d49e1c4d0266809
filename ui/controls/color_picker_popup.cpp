/*
 * Runs the popup as a window of its own, either self-deleting through Open or on the caller's
 * stack through RunModal. Mouse and arrow keys reach SetHot, which redraws the old and the new box
 * and sends the owner a preview colour. Clicks, Escape, Return and the loss of focus, capture or
 * activation reach End, which acts while the stage is Open and so reports one outcome. End posts
 * WM_CLOSE, and Close then hands back the focus and destroys the window.
 */
#include "ui/controls/color_picker_popup.h"

#include "ui/controls/color_dialog.h"
#include "ui/window/drop_shadow.h"
#include "ui/window/paint.h"

namespace
{

WindowClass PopupClass()
{
    constexpr UINT kStyle = CS_VREDRAW | CS_HREDRAW | CS_CLASSDC | CS_SAVEBITS;
    return {.name = L"QL_ColorPopup", .style = kStyle | DropShadowStyle(), .background = COLOR_MENU};
}

} // namespace

CColorPickerPopup::CColorPickerPopup(const ColorPopupParams& params)
    : m_painter(params.automaticText, params.moreColorsText, params.colour), m_owner(params.owner),
      m_customColoursKey(params.customColorsKey), m_initialColour(params.colour), m_colour(params.colour)
{
}

bool CColorPickerPopup::Open(const ColorPopupParams& params)
{
    // The Owned keeps the object until ShowAt has succeeded. Up to then m_deletesItself is false,
    // so a window destroyed inside ShowAt cannot delete the object a second time.
    Owned<CColorPickerPopup> popup = MakeOwned<CColorPickerPopup>(params);
    if (!popup || !popup->ShowAt(params.corner))
        return false;
    popup.release()->m_deletesItself = true;
    return true;
}

std::optional<COLORREF> CColorPickerPopup::RunModal(const ColorPopupParams& params)
{
    // This object lives on the stack with m_deletesItself false, so m_colour and m_cancelled can
    // still be read after the window is destroyed.
    CColorPickerPopup popup(params);
    if (!popup.ShowAt(params.corner))
        return std::nullopt;
    popup.RunMessageLoop();
    // The loop can stop at Stage::Ended before the WM_CLOSE posted by End is dispatched, so the
    // window is destroyed here.
    popup.Close();
    return popup.m_cancelled ? std::nullopt : std::optional(popup.m_colour);
}

void CColorPickerPopup::OnFinalMessage()
{
    // Nothing may touch the object after this statement.
    if (m_deletesItself)
        delete this;
}

bool CColorPickerPopup::ShowAt(POINT corner)
{
    const RECT place =
        PlaceColorPopup(corner, m_painter.Layout().Size(), HeightOf(m_owner.ScreenRect()), GetMonitorBounds(m_owner));
    if (!Create(PopupClass(), {.parent = m_owner, .rect = place, .style = WS_POPUP, .exStyle = WS_EX_TOOLWINDOW}))
        return false;
    CreateToolTips();

    // Keys that went to the owner would be taken by its dialog, Escape and Enter among them.
    m_previousFocus = GetFocus();
    ShowWindow(Handle(), SW_SHOWNA);
    Focus();
    SetCapture(Handle());
    // Set last, because showing, focusing and capturing bring messages of their own. While the
    // stage is Opening, SetHot and End ignore them.
    m_stage = Stage::Open;
    return Exists();
}

void CColorPickerPopup::CreateToolTips()
{
    m_toolTips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                 Handle(), nullptr, ThisModule(), nullptr);
    // Without a tooltip window the loop does not start, and the popup works without tips.
    // TTF_SUBCLASS is not set, so the control learns of the mouse through RelayToToolTips.
    for (int index = 0; m_toolTips && index < kPickerColors; ++index)
    {
        TTTOOLINFOW tool = {};
        tool.cbSize = TTTOOLINFOW_V2_SIZE; // the largest that common controls before version 6 accept
        tool.hwnd = Handle();
        tool.uId = static_cast<UINT_PTR>(index) + 1;
        tool.rect = m_painter.Layout().BoxRect(static_cast<ColorBox>(index));
        tool.lpszText = const_cast<wchar_t*>(PickerPalette()[index].name);
        m_toolTips.Send(TTM_ADDTOOLW, 0, &tool);
    }
}

void CColorPickerPopup::RunMessageLoop()
{
    while (Handle() && m_stage != Stage::Ended)
    {
        MSG message;
        const BOOL received = GetMessageW(&message, nullptr, 0, 0);
        if (received > 0)
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            continue;
        }
        // Zero stands for WM_QUIT and -1 for an error. End moves the stage to Ended in both cases,
        // which stops the loop.
        End(kColorCancelled);
        // This loop has swallowed the WM_QUIT, so it is posted again with its exit code for the
        // loop outside.
        if (received == 0)
            PostQuitMessage(static_cast<int>(message.wParam));
    }
}

void CColorPickerPopup::SetHot(ColorBox box)
{
    // An arrow that leads nowhere and a key that is no arrow give back the hot box itself, so the
    // owner hears nothing.
    if (box == m_hot || m_stage != Stage::Open)
        return;
    {
        const ClientDc dc(Handle());
        // m_hot already holds the new box when the old one is drawn. ColorBox::None on either side
        // draws nothing, since the layout has no rectangle for it.
        m_painter.DrawBox(dc.Get(), std::exchange(m_hot, box), false);
        m_painter.DrawBox(dc.Get(), box, true);
    }
    // The box for more colours and None have no colour of their own, so pointing at them goes back
    // to the initial colour in the preview.
    if (IsPaletteBox(box))
        m_colour = PickerPalette()[static_cast<int>(box)].colour;
    else
        m_colour = box == ColorBox::Automatic ? kAutomaticColor : m_initialColour;
    m_owner.Send(kColorChanged, m_colour);
}

// Releasing the capture and opening the colour dialog both bring messages that would end the popup once more.
void CColorPickerPopup::End(UINT outcome)
{
    if (m_stage != Stage::Open)
        return;
    // The stage must change before the next line: ReleaseCapture sends WM_CAPTURECHANGED at once,
    // and the nested End then returns above.
    m_stage = Stage::Ending;
    ReleaseCaptureIfHeld();

    std::optional<COLORREF> chosen;
    // Return with no hot box, or a click between the boxes, chooses m_colour, which is then the
    // initial colour.
    if (outcome == kColorChosen)
        chosen =
            m_hot == ColorBox::MoreColors ? RunColorDialog(Handle(), m_initialColour, m_customColoursKey) : m_colour;
    // A colour dialog that gives no colour turns kColorChosen into a cancel, and the owner gets
    // the initial colour back.
    m_cancelled = !chosen;
    m_colour = chosen.value_or(m_initialColour);
    m_stage = Stage::Ended;
    m_owner.Send(m_cancelled ? kColorCancelled : kColorChosen, m_colour);
    // Posted, not sent, so that the handler now running finishes before the window goes, and with
    // it a popup that deletes itself.
    Post(WM_CLOSE);
}

// Not where the user has moved the focus elsewhere meanwhile.
void CColorPickerPopup::Close() const
{
    if (HasFocus() && m_previousFocus.Exists())
        m_previousFocus.Focus();
    Destroy();
}

void CColorPickerPopup::RelayToToolTips(const Message& message) const
{
    // MSG::pt is in screen coordinates, while lParam keeps the client coordinates of the mouse
    // message.
    MSG relayed = {
        message.window,           message.id, message.wParam, message.lParam, static_cast<DWORD>(GetMessageTime()),
        ToScreen(message.Point())};
    m_toolTips.Send(TTM_RELAYEVENT, 0, &relayed);
}

// The release of the click that opened the popup comes without a press, and must not end it.
MessageResult CColorPickerPopup::OnMouse(const Message& message)
{
    RelayToToolTips(message);
    // The capture also brings points outside the window. BoxAt answers None for them, which clears
    // the hot box.
    if (message.id == WM_MOUSEMOVE)
        SetHot(m_painter.Layout().BoxAt(message.Point()));
    else if (message.id == WM_LBUTTONDOWN)
        m_sawButtonDown = true;
    else if (m_sawButtonDown)
        End(Contains(ClientRect(), message.Point()) ? kColorChosen : kColorCancelled);
    return 0;
}

MessageResult CColorPickerPopup::OnKey(UINT key)
{
    if (key != VK_ESCAPE && key != VK_RETURN && key != VK_SPACE)
    {
        SetHot(m_painter.Layout().Walk(m_hot, key));
        return kNotHandled;
    }
    End(key == VK_ESCAPE ? kColorCancelled : kColorChosen);
    return 0;
}

MessageResult CColorPickerPopup::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        m_painter.Paint(PaintDc(message).Get(), m_hot);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return OnMouse(message);
    case WM_KEYDOWN:
        return OnKey(static_cast<UINT>(message.wParam));
    case WM_CLOSE:
        // For the WM_CLOSE that End posted this does nothing, as the stage is past Open. One from
        // elsewhere counts as a cancel.
        End(kColorCancelled);
        Close();
        return 0;
    case WM_ACTIVATEAPP:
        if (!message.wParam)
            End(kColorCancelled);
        return kNotHandled;
    case WM_CAPTURECHANGED:
        if (message.Control() != Handle())
            End(kColorCancelled);
        return kNotHandled;
    case WM_KILLFOCUS:
    case WM_DESTROY:
        // A window destroyed from outside still reports a cancel to the owner before it goes.
        End(kColorCancelled);
        return kNotHandled;
    case WM_PALETTECHANGED:
        // Realizing the palette while painting can itself bring this message. Repainting for the
        // popup's own change could go on without end.
        if (reinterpret_cast<HWND>(message.wParam) != Handle())
            Invalidate();
        return kNotHandled;
    case WM_QUERYNEWPALETTE:
        Invalidate();
        return kNotHandled;
    default:
        return kNotHandled;
    }
}
