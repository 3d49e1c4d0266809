/*
 * Makes a subclassed static control act as a link: it paints the label or target in a link colour,
 * tests the mouse against the measured rectangle of that text, and opens the target through the
 * shell. Subclassing fills an unset label and target from the control's text before it measures. A
 * new label measures again, and a successful opening marks the link visited, which changes the
 * colour at the next paint.
 */
#include "ui/controls/hyper_link.h"

#include "foundation/text/ascii.h"
#include "foundation/windows/registry.h"
#include "ui/drawing/shapes.h"
#include "ui/drawing/system_font.h"
#include "ui/helpers/fixed_point.h"
#include "ui/helpers/wait_cursor.h"
#include "ui/window/paint.h"

#include <shellapi.h>

namespace
{

constexpr wchar_t kBrowserSettingsKey[] = L"Software\\Microsoft\\Internet Explorer\\Settings";
constexpr INT_PTR kLastShellError = 32;

// RFC 3986 3.1.
bool HasScheme(std::wstring_view address)
{
    const auto isSchemeCharacter = [](wchar_t c) {
        // A character whose two ASCII cases differ is a letter.
        return ToAsciiLower(c) != ToAsciiUpper(c) || IsAsciiDigit(c) || c == L'+' || c == L'-' || c == L'.';
    };
    const auto end = std::ranges::find_if_not(address, isSchemeCharacter);
    // The run of scheme characters must not be empty and must end at a colon: "mailto:a@b" passes,
    // while "a@b" stops at the at sign and fails.
    return end != address.begin() && end != address.end() && *end == L':';
}

} // namespace

std::optional<COLORREF> ParseRgbTriplet(std::wstring_view text)
{
    const size_t first = text.find(L',');
    const size_t second = first == text.npos ? first : text.find(L',', first + 1);
    // A missing first comma leaves second at npos as well, so this test covers both commas. It
    // also refuses a text that ends right after the second one.
    if (second == text.npos || second + 1 == text.size())
        return std::nullopt;
    const auto channel = [text](size_t start) {
        // A channel that does not parse counts as 0, and a parsed 300 becomes 255, so only missing
        // parts make the whole triplet fail.
        return std::clamp(ParseFixedPoint(text.substr(start), {}).value_or(0), 0, int{UINT8_MAX});
    };
    return RGB(channel(0), channel(first + 1), channel(second + 1));
}

bool CHyperLink::SubclassWindow(HWND window)
{
    if (!CWindowImpl::SubclassWindow(window))
        return false;
    InitLink();
    return true;
}

void CHyperLink::InitLink()
{
    // Without SS_NOTIFY a static control is transparent to hit testing, and the mouse messages
    // would go to the parent.
    if (IsOfClass(WC_STATICW))
        ModifyStyle(0, SS_NOTIFY);
    if (const HFONT dialogFont = Parent().Font())
        m_font = CopyFont(dialogFont, true);
    // The label comes first because an unset target is then made from it. Going through
    // SetHyperLink gives a label that is a bare mail address its prefix too.
    if (m_label.IsEmpty())
        m_label = Text();
    if (m_target.IsEmpty())
        SetHyperLink(m_label.Text());
    UpdateLinkRect();
    ReadBrowserColours();
}

void CHyperLink::ReadBrowserColours()
{
    UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kBrowserSettingsKey, 0, KEY_QUERY_VALUE, key.Put()) != ERROR_SUCCESS)
        return;
    // A value that is missing or malformed keeps the colour that the member already has.
    m_linkColour = ParseRgbTriplet(ReadRegStringValue(key.Get(), L"Anchor Color")).value_or(m_linkColour);
    m_visitedColour = ParseRgbTriplet(ReadRegStringValue(key.Get(), L"Anchor Color Visited")).value_or(m_visitedColour);
}

void CHyperLink::SetLabel(const wchar_t* label)
{
    m_label = label;
    UpdateLinkRect();
    Invalidate();
}

void CHyperLink::SetHyperLink(const wchar_t* target)
{
    const std::wstring_view address = TextView(target);
    // "a@b" becomes "mailto:a@b", but an address with a scheme keeps its form even if it contains
    // an at sign.
    const bool isBareMailAddress = address.find(L'@') != address.npos && !HasScheme(address);
    m_target = StrBufConcatW(isBareMailAddress ? L"mailto:" : L"", address);
    // Without a label the target is the shown text, so a new target needs a new rectangle and a
    // repaint, both of which SetLabel does.
    if (m_label.IsEmpty())
        SetLabel(nullptr);
}

bool CHyperLink::Navigate()
{
    // No target counts as success, since false is kept for a refusal by the shell.
    if (m_target.IsEmpty())
        return true;
    const CWaitCursor wait;
    const HINSTANCE answer = ShellExecuteW(nullptr, L"open", m_target.Text(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW answers a number in the guise of a handle: values above 32 mean success, the
    // others are error codes.
    if (reinterpret_cast<INT_PTR>(answer) <= kLastShellError)
        return false;
    m_visited = true;
    Invalidate();
    return true;
}

bool CHyperLink::UpdateLinkRect()
{
    // A label or target set before the control exists is measured later by InitLink.
    if (!Exists() || ShownText().IsEmpty())
        return false;
    const SIZE size = MeasureText(ClientDc(Handle()).Get(), m_font.Get(), ShownText());
    // Left-aligned and vertically centred, as Paint draws the text. The two must agree, or clicks
    // would miss what is seen.
    m_linkRect = RectAt(0, CentredIn(ClientRect(), size).top, size.cx, size.cy);
    return true;
}

void CHyperLink::Paint(HDC dc)
{
    DrawTransparentText(dc, m_font.Get(), ShownText(), ClientRect(), CurrentColor(), DT_SINGLELINE | DT_VCENTER);
}

void CHyperLink::EraseBackground(HDC dc) const
{
    const RECT client = ClientRect();
    // The parent picks the brush as it does for any static control. Without one the background
    // stays as it is.
    if (const auto brush = reinterpret_cast<HBRUSH>(Parent().Send(WM_CTLCOLORSTATIC, dc, Handle())))
        FillRect(dc, &client, brush);
}

MessageResult CHyperLink::OnMouse(const Message& message)
{
    const bool inside = Contains(m_linkRect, message.Point());
    if (message.id == WM_LBUTTONDOWN && inside)
    {
        Focus();
        // The capture brings the button's release here even when the pointer has left the control,
        // so the press can be ended properly.
        SetCapture(Handle());
    }
    else if (message.id == WM_LBUTTONUP && HasCapture())
    {
        ReleaseCapture();
        // Letting go outside the link cancels the click.
        if (inside)
            Navigate();
    }
    return 0;
}

MessageResult CHyperLink::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(PaintDc(message).Get());
        return 0;
    case WM_ERASEBKGND:
        EraseBackground(message.Dc());
        return TRUE;
    case WM_SETFOCUS:
        Invalidate();
        return 0;
    case WM_MOUSEMOVE:
        if (!IsOverLink(message.Point()))
            return kNotHandled;
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return 0;
    case WM_SETCURSOR:
        // TRUE stops the default handling, which would put the class cursor back over the hand
        // that WM_MOUSEMOVE sets.
        return IsOverLink(CursorPosition()) ? MessageResult(TRUE) : kNotHandled;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return OnMouse(message);
    case WM_CHAR:
        if (message.wParam == VK_RETURN || message.wParam == VK_SPACE)
            Navigate();
        return 0;
    case WM_GETDLGCODE:
        // Otherwise the dialog manager would take typed characters for mnemonics instead of
        // passing on WM_CHAR.
        return DLGC_WANTCHARS;
    default:
        return kNotHandled;
    }
}
