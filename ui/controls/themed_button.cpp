#include "ui/controls/themed_button.h"

#include "ui/drawing/image_strip.h"
#include "ui/drawing/shapes.h"
#include "ui/window/paint.h"

namespace
{

constexpr wchar_t kThemeClass[] = L"Button";
constexpr SIZE kArrowSize = {7, 4};
constexpr int kArrowGap = 2;
constexpr uint8_t kDisabledOpacity = 192;
constexpr size_t kMaxShownText = 127;

// The classic face has a thinner right edge, so its arrow part is drawn a pixel narrower than it reacts.
constexpr int kArrowPartWidth = 13;
constexpr int kClassicArrowPartWidth = 12;

int ArrowPartLeft(const RECT& button, int width = kArrowPartWidth)
{
    return button.right - (2 * GetSystemMetrics(SM_CXEDGE) + width);
}

wchar_t ToLower(wchar_t character)
{
    CharLowerBuffW(&character, 1);
    return character;
}

bool IsMnemonicOf(std::wstring_view text, wchar_t character)
{
    const size_t marker = text.find(L'&');
    return marker != text.npos && marker + 1 < text.size() && ToLower(text[marker + 1]) == ToLower(character);
}

} // namespace

bool CThemedButton::SubclassWindow(HWND window)
{
    if (!CWindowImpl::SubclassWindow(window))
        return false;
    m_isDefault = (Style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    Send(BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    return true;
}

void CThemedButton::SetImage(const CImageStrip* strip, int cell)
{
    m_strip = strip;
    m_cell = cell;
    Invalidate(false);
}

void CThemedButton::SetDropDownArrow(bool show)
{
    m_hasArrow = show;
    Invalidate(false);
}

void CThemedButton::DrawItem(const DRAWITEMSTRUCT& item)
{
    const bool focused = item.itemState & ODS_FOCUS;
    const ButtonState state = {.disabled = (item.itemState & ODS_DISABLED) != 0,
                               .pressed = (item.itemState & ODS_SELECTED) || m_droppedDown,
                               .hot = (item.itemState & ODS_HOTLIGHT) || m_hover.IsInside(),
                               .isDefault = m_isDefault || focused};
    const bool themed = m_theme.Prepare(Handle(), kThemeClass);
    const CMemoryPaintDC buffer(item.hDC, &item.rcItem);
    const HDC dc = buffer.Get();

    if (themed && m_theme.IsBackgroundPartiallyTransparent(BP_PUSHBUTTON, PushButtonThemeState(state)))
        CTheme::DrawParentBackground(Handle(), dc, &item.rcItem);
    RECT content = DrawFace(dc, item.rcItem, state, themed);
    if (focused && !m_droppedDown)
        DrawContentFocus(dc, content);
    content = InsideEdge(content);
    if (m_hasArrow)
        DrawArrowPart(dc, content, state.disabled, themed);
    DrawContent(dc, content, state.disabled, themed);
}

RECT CThemedButton::DrawFace(HDC dc, const RECT& rect, ButtonState state, bool themed) const
{
    if (!m_droppedDown)
        return themed ? DrawThemedButtonFace(m_theme, dc, rect, state) : DrawClassicButtonFace(dc, rect, state);

    RECT arrowPart = rect;
    arrowPart.left = ArrowPartLeft(rect, themed ? kArrowPartWidth : kClassicArrowPartWidth);
    if (themed)
    {
        const RECT content = DrawThemedButtonFace(m_theme, dc, rect, {});
        m_theme.DrawBackground(dc, BP_PUSHBUTTON, PBS_PRESSED, rect, &arrowPart);
        return content;
    }
    const RECT mainContent = DrawClassicButtonFace(dc, {rect.left, rect.top, arrowPart.left, rect.bottom}, {});
    RECT content = DrawClassicButtonFace(dc, arrowPart, state);
    content.left = mainContent.left + 1;
    return content;
}

void CThemedButton::DrawArrowPart(HDC dc, RECT& content, bool disabled, bool themed) const
{
    const int left = content.right - GetSystemMetrics(SM_CXEDGE) / 2 - kArrowSize.cx;
    const RECT arrow = RectAt(left, CentredIn(content, kArrowSize).top, kArrowSize.cx - 1, kArrowSize.cy - 1);
    DrawArrowTriangle(dc, arrow, ArrowDirection::Down, ArrowColor(disabled));

    content.right = left - kArrowGap;
    if (!themed || !m_droppedDown)
        DrawArrowSeparator(dc, content, true);
    content.right -= ArrowSeparatorGap();
}

void CThemedButton::DrawContent(HDC dc, const RECT& content, bool disabled, bool themed) const
{
    if (m_strip)
    {
        const RECT place = CentredIn(content, m_strip->CellSize());
        m_strip->DrawCell(m_cell, dc, place.left, place.top, disabled ? kDisabledOpacity : kOpaque);
        return;
    }

    // The content is lower than a line of text in a button of the usual height.
    constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const RECT line = Shrunk(content, 0, -GetSystemMetrics(SM_CYEDGE));
    const CStrBufW text = Text();
    const std::wstring_view shown = text.View().substr(0, kMaxShownText);
    const ScopedSelect font(dc, Font());
    if (themed)
        m_theme.DrawText(dc, BP_PUSHBUTTON, disabled ? PBS_DISABLED : PBS_NORMAL, shown, kFormat, 0, line);
    else
        DrawTransparentText(dc, nullptr, shown, line, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT), kFormat);
}

// The parent shows its menu before it answers, and the part stays pressed until then.
void CThemedButton::DropDown(int menuLeft)
{
    m_droppedDown = true;
    RepaintNow();
    ButtonDropDownNotification notification = {{Handle(), static_cast<UINT_PTR>(Id()), kButtonDropDown},
                                               {menuLeft, ClientRect().bottom}};
    Parent().Send(WM_NOTIFY, Id(), &notification);
    m_droppedDown = false;
    Invalidate(false);
}

MessageResult CThemedButton::OnButtonDown(POINT point)
{
    const int arrowLeft = ArrowPartLeft(ClientRect());
    if (!m_hasArrow || point.x <= arrowLeft)
        return kNotHandled;
    if (!HasFocus())
        Focus();
    DropDown(arrowLeft);
    return 0;
}

MessageResult CThemedButton::OnKey(const Message& message)
{
    // The mnemonic is looked up each time, as a translation brings another one.
    if (message.id == WM_SYSCHAR && IsMnemonicOf(Text(), static_cast<wchar_t>(message.wParam)))
        Parent().Post(WM_COMMAND, MAKEWPARAM(Id(), BN_CLICKED), Handle());
    else if (message.id == WM_KEYDOWN && (message.wParam == VK_DOWN || message.wParam == VK_UP) && HasFocus())
        DropDown(ClientRect().left);
    else
        return kNotHandled;
    return 0;
}

MessageResult CThemedButton::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case OCM_DRAWITEM:
        DrawItem(message.As<DRAWITEMSTRUCT>());
        return TRUE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_GETDLGCODE:
        return DLGC_BUTTON | DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        return OnButtonDown(message.Point());
    case WM_KEYDOWN:
    case WM_SYSCHAR:
        return OnKey(message);
    case WM_THEMECHANGED:
        m_theme.Close();
        Invalidate(false);
        return kNotHandled;
    default:
        if (m_hover.Update(message))
            Invalidate(false);
        return kNotHandled;
    }
}
