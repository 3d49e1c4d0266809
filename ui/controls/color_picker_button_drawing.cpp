/*
 * Paints the colour button in its two looks, a push button with swatch and arrow, or a field with
 * swatch, text and drop-down part. DrawItem prepares the themes, sets up a buffer and picks the
 * look; each look draws its background first and then divides the remaining rectangle among its
 * contents. DrawArrow is the exception, painting straight to the window when the mouse enters or
 * leaves. Both ways must place the drop-down part alike, which is why they share ThemedDropPart.
 */
#include "ui/controls/color_picker_button.h"

#include "ui/drawing/shapes.h"
#include "ui/window/paint.h"

namespace
{

// The outer and inner frame of a disabled drop-down list under visual styles.
constexpr COLORREF kDisabledFrame = RGB(201, 199, 186);
constexpr COLORREF kDisabledInnerFrame = RGB(245, 244, 234);

constexpr COLORREF kAllChannels = RGB(255, 255, 255);
constexpr int kArrowWidth = 4;
constexpr int kGap = 2;

// ButtonState serves all three themed parts.
static_assert(int{ETS_HOT} == PBS_HOT && int{ETS_SELECTED} == PBS_PRESSED && int{ETS_DISABLED} == PBS_DISABLED);
static_assert(int{CBXS_HOT} == PBS_HOT && int{CBXS_PRESSED} == PBS_PRESSED && int{CBXS_DISABLED} == PBS_DISABLED);

bool ShowsFocus(const DRAWITEMSTRUCT& item)
{
    // Both flags are masked and only one may remain, so the focus marks vanish while the button is
    // held down.
    return (item.itemState & (ODS_FOCUS | ODS_SELECTED)) == ODS_FOCUS;
}

RECT RoomInsideFocus(const RECT& rect)
{
    RECT room = InsideEdge(rect);
    // Leaves out the same column as DrawContentFocus, so the margins inside the focus rectangle
    // stay even.
    --room.right;
    return room;
}

RECT ThemedDropPart(const RECT& field)
{
    // Slightly narrower than high: a field 20 high that ends at 100 gets a part from 82 to 100.
    return {field.right - HeightOf(field) + kGap, field.top, field.right, field.bottom};
}

// Answers the room beside the drop-down part.
RECT DrawClassicField(HDC dc, RECT rect, ButtonState state)
{
    // The fill covers the whole rectangle, so it has to come before the edge.
    GdiFillSolidRectR(dc, rect, GetSysColor(state.disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT);
    rect = InsideEdge(rect);

    RECT dropPart = rect;
    // As wide as it is high.
    dropPart.left = rect.right - HeightOf(rect);
    DrawFrameControl(dc, &dropPart, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (state.pressed ? DFCS_PUSHED | DFCS_FLAT : 0) |
                         (state.disabled ? DFCS_INACTIVE : 0));
    return {rect.left + 1, rect.top + 1, dropPart.left, rect.bottom - 1};
}

void DrawFieldFocus(HDC dc, const RECT& field)
{
    // DrawContentFocus takes one column off by itself, so the fill is narrowed here to cover the
    // same area. The fill goes first, or it would hide the dots.
    const RECT focus = {field.left, field.top, field.right - 1, field.bottom};
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // The XOR inverts every channel, so the outline contrasts with the fill: RGB(0, 120, 215)
    // gives RGB(255, 135, 40).
    DrawOutlinedRect(dc, focus, highlight ^ kAllChannels, highlight);
    DrawContentFocus(dc, field);
}

} // namespace

bool CColorPickerButton::PrepareThemes()
{
    // All three are needed. If one cannot be prepared, the button is drawn classic throughout, in
    // either look.
    return m_buttonTheme.Prepare(Handle(), L"BUTTON") && m_editTheme.Prepare(Handle(), L"EDIT") &&
           m_comboTheme.Prepare(Handle(), L"COMBOBOX");
}

// An open popup keeps the push button look pressed. In the text look it presses only the field's
// frame, which DrawThemedField sees to. The default state is dropped there, as the assertions
// above match only hot, pressed and disabled with the edit and combo box parts.
ButtonState CColorPickerButton::StateOf(const DRAWITEMSTRUCT& item) const
{
    return {.disabled = (item.itemState & ODS_DISABLED) != 0,
            .pressed = (item.itemState & ODS_SELECTED) || (m_popupOpen && !m_textLook),
            .hot = (item.itemState & ODS_HOTLIGHT) || m_hover.IsInside(),
            .isDefault = (item.itemState & (ODS_DEFAULT | ODS_FOCUS)) && !m_textLook};
}

void CColorPickerButton::DrawItem(const DRAWITEMSTRUCT& item)
{
    const bool themed = PrepareThemes();
    const CMemoryPaintDC buffer(item.hDC, &item.rcItem);
    // Themed parts can be partly transparent, so the parent's background has to lie beneath them.
    if (themed)
        CTheme::DrawParentBackground(Handle(), buffer.Get(), &item.rcItem);
    if (m_textLook)
        DrawTextLook(buffer.Get(), item, themed);
    else
        DrawButtonLook(buffer.Get(), item, themed);
}

void CColorPickerButton::DrawButtonLook(HDC dc, const DRAWITEMSTRUCT& item, bool themed) const
{
    const ButtonState state = StateOf(item);
    RECT room = themed ? DrawThemedButtonFace(m_buttonTheme, dc, item.rcItem, state)
                       : DrawClassicButtonFace(dc, item.rcItem, state);
    // Takes the full content room, so it comes before the room is reduced.
    if (ShowsFocus(item))
        DrawContentFocus(dc, room);
    room = RoomInsideFocus(room);

    const int halfEdge = GetSystemMetrics(SM_CXEDGE) / 2;
    const int middle = (room.top + room.bottom) / 2;
    // The layout runs from right to left. With an edge of 2 and a room ending at 100, the arrow
    // spans 95 to 99, the separator sits at the right edge of a room ending at 92, and the swatch
    // ends at 87.
    const RECT arrow = {room.right - halfEdge - kArrowWidth, middle - 1, room.right - halfEdge, middle + 1};
    DrawArrowTriangle(dc, arrow, ArrowDirection::Down, ArrowColor(state.disabled));
    room.right = arrow.left - halfEdge - kGap;
    DrawArrowSeparator(dc, room, HasFlatMenus());
    room.right -= ArrowSeparatorGap();

    if (!state.disabled)
        DrawSwatch(dc, room, COLOR_WINDOWTEXT);
}

void CColorPickerButton::DrawTextLook(HDC dc, const DRAWITEMSTRUCT& item, bool themed) const
{
    const ButtonState state = StateOf(item);
    const RECT field = themed ? DrawThemedField(dc, item.rcItem, state) : DrawClassicField(dc, item.rcItem, state);
    // A disabled field stays empty, without swatch or text.
    if (state.disabled)
        return;
    const bool focused = ShowsFocus(item);
    if (focused)
        DrawFieldFocus(dc, field);

    const int ink = focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    const RECT room = RoomInsideFocus(field);
    const RECT swatch = RectAt(room.left, room.top, HeightOf(room), HeightOf(room));
    DrawSwatch(dc, swatch, ink);
    // One pixel more above and below gives the text extra height. DT_NOPREFIX keeps an ampersand
    // in a caller's text from turning into an underline.
    DrawTransparentText(dc, Font(), ColorText(), {swatch.right + kGap, room.top - 1, room.right, room.bottom + 1},
                        GetSysColor(ink), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Answers the room beside the drop-down part.
RECT CColorPickerButton::DrawThemedField(HDC dc, RECT rect, ButtonState state) const
{
    // Used as it is when disabled; otherwise the theme's content rectangle is asked for below.
    RECT field = Shrunk(rect, 1);
    if (state.disabled)
    {
        GdiDraw3dRectR(dc, rect, kDisabledFrame, kDisabledFrame);
    }
    else
    {
        const int frameState = PushButtonThemeState({.pressed = state.pressed || m_popupOpen, .hot = state.hot});
        m_editTheme.DrawBackground(dc, EP_EDITTEXT, frameState, rect);
        m_editTheme.GetBackgroundContentRect(dc, EP_EDITTEXT, frameState, rect, field);
    }

    const RECT dropPart = ThemedDropPart(field);
    m_comboTheme.DrawBackground(dc, CP_DROPDOWNBUTTON, PushButtonThemeState(state), dropPart);
    // Narrowed before the inner frame is drawn, which thus encloses only the room beside the
    // drop-down part.
    field.right = dropPart.left;
    if (state.disabled)
        GdiDraw3dRectR(dc, field, kDisabledInnerFrame, kDisabledInnerFrame);
    return field;
}

void CColorPickerButton::DrawArrow(bool hot)
{
    // Nothing to do without themes, since the classic arrow has no hot look, nor when disabled,
    // since that state goes before hot.
    if (!PrepareThemes() || !IsEnabled())
        return;
    const ClientDc dc(Handle());
    RECT field = ClientRect();
    m_editTheme.GetBackgroundContentRect(dc.Get(), EP_EDITTEXT, ETS_NORMAL, ClientRect(), field);
    m_comboTheme.DrawBackground(dc.Get(), CP_DROPDOWNBUTTON, hot ? CBXS_HOT : CBXS_NORMAL, ThemedDropPart(field));
}

void CColorPickerButton::DrawSwatch(HDC dc, const RECT& rect, int frameColour) const
{
    GdiFillSolidRectR(dc, rect, m_colour == kAutomaticColor ? m_defaultColour : m_colour);
    // Drawn over the border of the fill, so it must come second. The brush belongs to the system
    // and is not to be deleted.
    FrameRect(dc, &rect, GetSysColorBrush(frameColour));
}
