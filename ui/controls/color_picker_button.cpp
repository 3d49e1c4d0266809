/*
 * Turns an existing push button into an owner-drawn one and handles its messages. A reflected
 * click opens the popup, which reports back with messages to this window; these update the colour
 * and are passed on to the parent with the control id. The setters store a value and ask for a
 * repaint, while the painting itself starts from the reflected draw request.
 */
#include "ui/controls/color_picker_button.h"

#include "ui/controls/color_picker_popup.h"

namespace
{

constexpr int kTextLookPadding = 8;
constexpr wchar_t kMissingChannelLabel = L'.';

} // namespace

bool CColorPickerButton::SubclassWindow(HWND window)
{
    if (!CWindowImpl::SubclassWindow(window))
        return false;
    // Replaces the whole button type, so that the parent is asked to draw the button and can
    // reflect that request here.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    return true;
}

// Tells the parent nothing; the notifications are sent by the message handlers.
void CColorPickerButton::SetColor(COLORREF colour)
{
    m_colour = colour;
    Invalidate(false);
}

void CColorPickerButton::SetDefaultColor(COLORREF colour)
{
    m_defaultColour = colour;
    Invalidate(false);
}

void CColorPickerButton::SetAutomaticText(const wchar_t* text)
{
    m_automaticText = text;
    Invalidate(false);
}

void CColorPickerButton::SetTextLook(bool textLook)
{
    m_textLook = textLook;
    // Without a window there is no font to measure, so the height stays as it is. A font 16 pixels
    // high gives a button of 24. Switching the look off does not restore the former height.
    if (textLook && Handle())
    {
        const ClientDc dc(Handle());
        const ScopedSelect font(dc.Get(), Font());
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc.Get(), &metrics);
        Resize(WidthOf(ScreenRect()), metrics.tmHeight + kTextLookPadding, SWP_NOREDRAW);
    }
    Invalidate(false);
}

void CColorPickerButton::SetChannelLabels(const wchar_t* labels)
{
    // Filled first because the copy may be shorter: "RG" leaves the third label as a dot. Letters
    // after the third are ignored, and no terminator is stored.
    std::ranges::fill(m_channelLabels, kMissingChannelLabel);
    TextView(labels).copy(m_channelLabels, kChannels);
    Invalidate(false);
}

void CColorPickerButton::SetShowValues(bool show)
{
    m_showValues = show;
    Invalidate(false);
}

CStrBufW CColorPickerButton::ColorText() const
{
    if (m_colour == kAutomaticColor)
        return m_automaticText;

    const auto [red, green, blue] = m_channelLabels;
    CStrBufW values = FormatText(L"%c:%d %c:%d %c:%d", red, GetRValue(m_colour), green, GetGValue(m_colour), blue,
                                 GetBValue(m_colour));
    const std::optional<int> index = FindPaletteIndex(m_colour);
    if (!index)
        return values;
    const wchar_t* name = PickerPalette()[*index].name;
    // RGB(255, 0, 0) reads "Red", or "Red (R:255 G:0 B:0)" with the values shown.
    return m_showValues ? FormatText(L"%s (%s)", name, values.Text()) : CStrBufW(name);
}

void CColorPickerButton::OpenPopup()
{
    if (m_popupOpen)
        return;
    const RECT button = ScreenRect();
    // While the popup is open, tracking may overwrite m_colour, so the colour to compare the
    // choice with is kept apart.
    m_colourBeforePopup = m_colour;
    m_popupOpen = CColorPickerPopup::Open({.corner = {button.left, button.bottom},
                                           .colour = m_colour,
                                           .owner = Handle(),
                                           .automaticText = m_automaticText.Text(),
                                           .moreColorsText = m_moreColoursText.Text(),
                                           .customColorsKey = m_customColoursKey.Text()});
    Invalidate(false);
    if (m_popupOpen)
        NotifyParent(kColorPopupOpened, m_colour);
}

void CColorPickerButton::OnPopupEnded(UINT outcome, COLORREF colour)
{
    // Clears the flag before the repaint and the notifications. If blue was set and tracking
    // already turned m_colour red, choosing red still differs from the saved blue, and
    // kColorChanged is sent.
    const COLORREF before = std::exchange(m_popupOpen, false) ? m_colourBeforePopup : m_colour;
    SetColor(colour);
    // The parent hears of the closing first, then of the outcome, and last of a change, when
    // GetColor already answers the new colour.
    NotifyParent(kColorPopupClosed, colour);
    NotifyParent(outcome, colour);
    if (outcome == kColorChosen && colour != before)
        NotifyParent(kColorChanged, colour);
}

void CColorPickerButton::NotifyParent(UINT id, COLORREF colour) const
{
    Parent().Send(id, colour, Id());
}

void CColorPickerButton::OnHoverChanged()
{
    // In the text look only the drop-down part reacts to the mouse, so the rest need not be
    // repainted.
    if (m_textLook)
        DrawArrow(m_hover.IsInside());
    else
        Invalidate(false);
}

MessageResult CColorPickerButton::ProcessWindowMessage(const Message& message)
{
    const auto colour = static_cast<COLORREF>(message.wParam);
    switch (message.id)
    {
    case OCM_COMMAND:
        if (message.CommandCode() != BN_CLICKED)
            return kNotHandled;
        OpenPopup();
        return 0;
    case OCM_DRAWITEM:
        DrawItem(message.As<DRAWITEMSTRUCT>());
        return TRUE;
    // DrawItem paints the whole item from a buffer, so erasing first would only cause flicker.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_THEMECHANGED:
        // The handles belong to the old theme. PrepareThemes runs again at the next drawing.
        for (CTheme* theme : {&m_buttonTheme, &m_editTheme, &m_comboTheme})
            theme->Close();
        Invalidate(false);
        return kNotHandled;
    case kColorChosen:
    case kColorCancelled:
        OnPopupEnded(message.id, colour);
        return TRUE;
    case kColorChanged:
        // Without tracking the parent still hears of the hovered colour, but the button keeps its
        // own.
        if (m_trackSelection)
            SetColor(colour);
        NotifyParent(kColorChanged, colour);
        return TRUE;
    default:
        // The tracker sees messages not handled above, and they stay unhandled so that the
        // button's own processing goes on.
        if (m_hover.Update(message))
            OnHoverChanged();
        return kNotHandled;
    }
}
