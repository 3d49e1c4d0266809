/*
 * Paints the strip along the top of the page area, with icon, title and indicators, and runs one
 * tooltip window for the indicators. The title and indicator setters change stored state and
 * invalidate the strip; painting and tooltips both read m_slots later, so a picture and the text
 * shown over it agree. Mouse messages are passed to the tooltip, which asks back through WM_NOTIFY
 * when it needs a text. Slots are filled from the right without gaps, and the drawing loop stops
 * at the first empty one.
 */
#include "settings_ui/frame/caption_bar.h"

#include "imaging/gdi/page_drawing.h"
#include "resources/frame/ids.h"
#include "settings_ui/page/fonts.h"
#include "ui/drawing/shapes.h"
#include "ui/window/paint.h"

namespace
{

constexpr WindowClass kClass = {
    .name = L"DPageCaption", .style = CS_DBLCLKS | CS_PARENTDC, .background = COLOR_BTNSHADOW};

constexpr SIZE kIndicatorSize = {18, 18};
constexpr int kGap = 4;
constexpr int kTitlePoints = 10;

} // namespace

bool CPageCaptionBar::Create(HWND parent, const RECT& rect)
{
    // Pictures and font are made before the window, whose first paint may come at once.
    m_indicatorIcons.LoadPng(IDB_FRAME_INDICATORS, kIndicatorSize);
    m_stripPicture = LoadPngResourcePage(IDB_FRAME_CAPTION_STRIP);
    CreateTitleFont();
    return CWindowImpl::Create(kClass, {.parent = parent, .rect = rect});
}

void CPageCaptionBar::SetTitle(const wchar_t* text, int icon)
{
    m_title = text;
    m_titleIcon = icon;
    InvalidateStrip();
}

// Hiding closes the gap: with Alert, PdfA and Help shown, removing PdfA leaves Alert, Help and an
// empty slot, so Help moves one place to the right.
void CPageCaptionBar::SetIndicator(Indicator indicator, bool visible)
{
    // Past this check an indicator to be shown has no slot yet, so at most two of the three are
    // taken and the search below finds an empty one.
    if (visible == IsShown(indicator))
        return;
    if (visible)
        *std::ranges::find(m_slots, false, &std::optional<Indicator>::has_value) = indicator;
    else
        std::fill(std::remove(m_slots.begin(), m_slots.end(), indicator), m_slots.end(), std::nullopt);
    InvalidateStrip();
}

MessageResult CPageCaptionBar::ProcessWindowMessage(const Message& message)
{
    // The tools are added without TTF_SUBCLASS, so the tooltip learns of the mouse through this
    // relay.
    if (message.id >= WM_MOUSEFIRST && message.id <= WM_MOUSELAST)
        RelayToTooltip(message);
    switch (message.id)
    {
    case WM_CREATE:
        CreateTooltip();
        return 0;
    case WM_DESTROY:
        std::exchange(m_tooltip, {}).Destroy();
        return 0;
    case WM_THEMECHANGED:
        CreateTitleFont();
        Invalidate();
        return 0;
    case WM_ERASEBKGND:
    {
        RECT client = ClientRect();
        DrawEdge(message.Dc(), &client, EDGE_BUMP, BF_LEFT | BF_RIGHT | BF_BOTTOM | BF_FLAT);
        return TRUE;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(PaintDc(message).Get());
        return 0;
    case WM_NOTIFY:
        if (!message.IsNotification(TTN_GETDISPINFOW))
            return kNotHandled;
        SupplyTooltipText(message.As<NMTTDISPINFOW>());
        return 0;
    // Makes the tooltip send the wide form of its notifications, the one that WM_NOTIFY above
    // accepts.
    case WM_NOTIFYFORMAT:
        return NFR_UNICODE;
    default:
        return kNotHandled;
    }
}

RECT CPageCaptionBar::StripRect() const
{
    return {0, 0, ClientRect().right, kStripHeight};
}

// In a strip 200 wide, slot 0 starts at 200 - 22 = 178 and slot 1 at 156; the top is (26 - 18) / 2
// = 4.
RECT CPageCaptionBar::SlotRect(int slot) const
{
    return RectAt(StripRect().right - (slot + 1) * (kIndicatorSize.cx + kGap), (kStripHeight - kIndicatorSize.cy) / 2,
                  kIndicatorSize.cx, kIndicatorSize.cy);
}

void CPageCaptionBar::InvalidateStrip() const
{
    const RECT strip = StripRect();
    // InvalidateRect with a null handle would invalidate all windows on the screen.
    if (Handle())
        InvalidateRect(Handle(), &strip, FALSE);
}

void CPageCaptionBar::CreateTitleFont()
{
    LOGFONTW font = GetNonClientMetrics().lfMessageFont;
    font.lfWeight = FW_BOLD;
    font.lfHeight = FontHeightOfPoints(kTitlePoints);
    m_titleFont.Reset(CreateFontIndirectW(&font));
}

// The tools' ids are their slots plus one.
void CPageCaptionBar::CreateTooltip()
{
    m_tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, Handle(), nullptr, ThisModule(), nullptr);
    m_tooltip.Send(TTM_SETMAXTIPWIDTH, 0, SHRT_MAX);
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        // A tool belongs to a slot, not to an indicator, so its text is asked for when needed and
        // follows what the slot then holds.
        const TTTOOLINFOW tool = {.cbSize = TTTOOLINFOW_V2_SIZE,
                                  .hwnd = Handle(),
                                  .uId = static_cast<UINT_PTR>(slot + 1),
                                  .rect = SlotRect(slot),
                                  .lpszText = LPSTR_TEXTCALLBACKW};
        m_tooltip.Send(TTM_ADDTOOLW, 0, &tool);
    }
}

void CPageCaptionBar::RelayToTooltip(const Message& message) const
{
    const MSG event = {message.window, message.id, message.wParam, message.lParam};
    m_tooltip.Send(TTM_RELAYEVENT, 0, &event);
}

void CPageCaptionBar::SupplyTooltipText(NMTTDISPINFOW& request) const
{
    // An id of 0 wraps round to the largest value and fails the range check below.
    const UINT_PTR slot = request.hdr.idFrom - 1;
    if (!(request.uFlags & TTF_IDISHWND) && slot < kSlotCount && m_slots[slot])
        request.lpszText = const_cast<wchar_t*>(m_tooltips[ToUnderlying(*m_slots[slot])].Text());
}

void CPageCaptionBar::Paint(HDC target) const
{
    RECT text = StripRect();
    {
        const CMemoryPaintDC buffer(target, &text);
        const HDC dc = buffer.Get();
        const COLORREF textColour = PaintStripBackground(dc);

        text.left = kGap;
        // With an icon cell 18 wide the title starts at 4 + 18 + 4 = 26, without an icon at 4.
        if (m_pageIcons && m_titleIcon >= 0)
        {
            m_pageIcons->DrawCell(m_titleIcon, dc, kGap, (kStripHeight - m_pageIcons->CellSize().cy) / 2);
            text.left += m_pageIcons->CellSize().cx + kGap;
        }
        DrawTransparentText(dc, m_titleFont.Get(), m_title, text, textColour, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        for (int slot = 0; slot < kSlotCount && m_slots[slot]; ++slot)
            m_indicatorIcons.DrawCell(ToUnderlying(*m_slots[slot]), dc, SlotRect(slot).left, SlotRect(slot).top);
    }
    // The buffer's block has ended here, so the edge is drawn straight on the target, over the
    // strip.
    RECT client = ClientRect();
    DrawEdge(target, &client, EDGE_RAISED, BF_RECT | BF_FLAT | BF_MONO);
}

// Answers the colour of text that can be read on it.
COLORREF CPageCaptionBar::PaintStripBackground(HDC dc) const
{
    const RECT strip = StripRect();
    if (m_stripPicture)
    {
        const SIZE size = PictureSize(*m_stripPicture);
        const RECT whole = {0, 0, size.cx, size.cy};
        // A picture that is absent or fails to draw leads on to the gradient, which needs the
        // system's caption text colour instead of black.
        if (Succeeded(Page_DrawStretched(m_stripPicture.get(), dc, &strip, &whole, DrawFlags::None, ResizeFilter::Box)))
            return RGB(0, 0, 0);
    }
    DrawHorizontalGradient(dc, strip, GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_GRADIENTACTIVECAPTION));
    return GetSysColor(COLOR_CAPTIONTEXT);
}
