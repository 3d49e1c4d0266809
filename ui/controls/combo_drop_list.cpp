/*
 * Handles selection, painting and input for the drop list, with entry heights taken from the
 * ComboListExtent. Keys and clicks lead to SelectIndex, which stores the selection in the standard
 * list box and, if asked, reports it to the combo box and its parent. m_hot is the entry under the
 * mouse or last reached by key, with -1 for none, and is highlighted in place of the selection.
 * m_layoutNeeded carries a postponed layout to the next WM_WINDOWPOSCHANGED that finds the list
 * visible.
 */
#include "ui/controls/combo_drop_list.h"

#include "ui/drawing/shapes.h"
#include "ui/window/paint.h"

namespace
{

constexpr int kComboListId = 1000; // what every combo box calls its list
constexpr UINT kDefaultWheelLines = 3;

UINT WheelLines()
{
    // If a separate wheel driver has its window open, its answer goes before the system setting.
    if (const CWindow wheelDriver = FindWindowW(L"MouseZ", L"Magellan MSWHEEL"))
        return static_cast<UINT>(wheelDriver.Send(RegisterWindowMessageW(L"MSH_WHEELSUPPORT_MSG")));
    // Stays in force when the system call fails. The answer may also be WHEEL_PAGESCROLL, which
    // OnWheel takes as whole pages.
    UINT lines = kDefaultWheelLines;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return lines;
}

// The result can lie one or more outside the list, as for Up on the first entry; OnKey clamps it.
int IndexAfterKey(int index, UINT key, int count)
{
    switch (key)
    {
    case VK_UP:
        return index - 1;
    case VK_DOWN:
        return index + 1;
    case VK_HOME:
        return 0;
    case VK_END:
        return count - 1;
    default:
        return index;
    }
}

} // namespace

// Both arguments are kept as references and must outlive this object.
CComboDropList::CComboDropList(const CWindow& combo, const ComboListExtent& extent)
    : m_combo(combo), m_extent(extent), m_wheelLines(WheelLines())
{
}

int CComboDropList::SelectIndex(int index, Report report)
{
    // Read before LB_SETCURSEL, to tell below whether the entry changed.
    const int previous = Selection();
    const bool shown = IsVisible();
    m_hot = index;
    if (shown)
    {
        // The list box would scroll and draw by its own idea of the entries' heights.
        Send(WM_SETREDRAW, FALSE);
        Send(LB_SETCURSEL, index);
        Send(WM_SETREDRAW, TRUE);
        ShowSelection(false);
    }
    else
    {
        Send(LB_SETCURSEL, index);
        // A hidden list has no size to lay out, so that waits until it is shown.
        m_layoutNeeded = true;
    }
    m_combo.Invalidate();

    // Read back from the list box, which may have refused the index.
    const int selection = Selection();
    if (report == Report::Nothing)
        return selection;
    // The list is hidden before anyone is told, so the handlers run with it out of the way.
    if (shown)
        Show(false);
    m_combo.Send(WM_COMMAND, MAKEWPARAM(kComboListId, LBN_SELCHANGE), Handle());
    // Arrow keys in an open list have already moved the selection in silence, so at Return it
    // equals `previous`. Report::Always still tells the parent then.
    if (selection != previous || report == Report::Always)
        m_combo.Parent().Send(WM_COMMAND, MAKEWPARAM(m_combo.Id(), kComboSelectionChanged), m_combo);
    return selection;
}

void CComboDropList::OnEntriesChanged()
{
    // The old index may now mean another entry or none.
    m_hot = -1;
    m_layoutNeeded = true;
    if (IsVisible())
        Invalidate(false);
}

RECT CComboDropList::EntryRect(int index, int top) const
{
    // `top` counts from the start of the content: with 60 and a scroll position of 40 the entry
    // lies at y 20.
    return RectAt(-m_horizontal.position, top - m_vertical.position, m_extent.contentWidth, m_extent.heights[index]);
}

int CComboDropList::HitTest(POINT point) const
{
    return Contains(ClientRect(), point) ? m_extent.IndexAt(point.y + m_vertical.position) : -1;
}

void CComboDropList::Paint(HDC target) const
{
    const RECT client = ClientRect();
    const CMemoryPaintDC buffer(target, &client);
    // WM_ERASEBKGND is answered without drawing, so the whole background has to come from here.
    GdiFillSolidRectR(buffer.Get(), client, GetSysColor(COLOR_WINDOW));

    const int selection = Selection();
    const int highlighted = m_hot >= 0 ? m_hot : selection;
    DRAWITEMSTRUCT item = {.CtlType = ODT_LISTBOX, .CtlID = kOwnPaintingId, .hwndItem = Handle(), .hDC = buffer.Get()};
    // The step adds the height of the entry just handled before moving to the next, also after
    // `continue`.
    for (int index = 0, top = 0; index < m_extent.Count(); top += m_extent.heights[index++])
    {
        item.rcItem = EntryRect(index, top);
        if (item.rcItem.bottom <= client.top || item.rcItem.top >= client.bottom)
            continue;
        // Content narrower than the window is stretched, so that the highlight reaches the right
        // edge.
        item.rcItem.right = std::max(item.rcItem.right, client.right);
        item.itemID = static_cast<UINT>(index);
        // With nothing hot the selection is highlighted itself, and no entry is outlined.
        item.itemState = index == highlighted ? ODS_SELECTED : index == selection ? kItemStateOutlined : 0;
        m_combo.Send(WM_DRAWITEM, 0, &item);
    }
}

void CComboDropList::OnWheel(int delta)
{
    const bool byPage = m_wheelLines == WHEEL_PAGESCROLL;
    const int code = delta > 0 ? (byPage ? SB_PAGEUP : SB_LINEUP) : (byPage ? SB_PAGEDOWN : SB_LINEDOWN);
    // When the whole height fits, the wheel scrolls sideways instead.
    Axis& axis = m_extent.totalHeight <= m_vertical.client ? m_horizontal : m_vertical;

    // A part of a notch scrolls at once, and counts again with the next one.
    m_wheelRemainder += delta;
    // At 3 lines a notch, a delta of 120 gives 360 and so three steps; a first delta of 40 gives
    // 120 and so one. A setting of 0 lines gives no step.
    for (int64_t amount = int64_t{std::abs(m_wheelRemainder)} * (byPage ? 1 : m_wheelLines); amount > 0;
         amount -= WHEEL_DELTA)
    {
        // False means that the end is reached, and further steps would do nothing.
        if (!Scroll(axis, code))
            break;
        UpdateWindow(Handle());
    }
    m_wheelRemainder %= WHEEL_DELTA;
}

MessageResult CComboDropList::OnMouseMove(POINT point)
{
    if (!IsVisible())
        return kNotHandled;

    // Scrolling by key or wheel brings a message although the mouse has not moved.
    const POINT cursor = ToScreen(point);
    if (cursor.x == m_lastCursor.x && cursor.y == m_lastCursor.y)
        return 0;
    m_lastCursor = cursor;

    if (const int index = HitTest(point); index != m_hot)
    {
        m_hot = index;
        // EnsureVisible repaints when it scrolls. Otherwise the new highlight has to be asked for
        // here.
        if (!EnsureVisible(index, true))
            Invalidate(false);
    }
    return Contains(ClientRect(), point) ? MessageResult(0) : kNotHandled;
}

MessageResult CComboDropList::OnClick(POINT point)
{
    m_hot = HitTest(point);
    if (m_hot >= 0)
        SelectIndex(m_hot, Report::Selection);
    else if (Contains(ScreenRect(), ToScreen(point)) && Send(LB_GETCOUNT) > 0)
        return kNotHandled;
    Dismiss();
    return 0;
}

void CComboDropList::OnKey(UINT key)
{
    if (key == VK_ESCAPE || key == VK_RETURN)
    {
        if (key == VK_RETURN && m_hot >= 0)
            SelectIndex(m_hot, Report::Always);
        Dismiss();
        return;
    }
    const bool shown = IsVisible();
    const int count = m_extent.Count();
    // With 5 entries, Down on index 4 gives 5, which the next line brings back to 4. With no
    // selection, Down gives 0.
    const int target = IndexAfterKey(m_hot >= 0 ? m_hot : Selection(), key, count);
    // In an open list the keys select without a report until Return. In a closed one there is
    // nothing to confirm, so the change is reported at once.
    SelectIndex(count > 0 ? std::clamp(target, 0, count - 1) : -1, shown ? Report::Nothing : Report::Selection);
}

// Not every system's combo box closes when its list loses the capture. An entry that was only pointed at is forgotten.
void CComboDropList::Dismiss()
{
    ReleaseCaptureIfHeld();
    if (m_combo.Send(CB_GETDROPPEDSTATE))
        m_combo.Send(CB_SHOWDROPDOWN, FALSE);
    m_hot = -1;
    m_combo.Invalidate();
}

MessageResult CComboDropList::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_WINDOWPOSCHANGING:
        return OnPositionChanging(message.As<WINDOWPOS>());
    case WM_WINDOWPOSCHANGED:
        if (!IsVisible())
            m_hot = -1;
        else if (m_layoutNeeded && !m_layingOut)
            ShowSelection(true);
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(PaintDc(message).Get());
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_SIZE:
    case WM_KEYUP:
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scroll(message.id == WM_HSCROLL ? m_horizontal : m_vertical, LOWORD(message.wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(GET_WHEEL_DELTA_WPARAM(message.wParam));
        return 0;
    case WM_MOUSEMOVE:
        return OnMouseMove(message.Point());
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnClick(message.Point());
    case WM_RBUTTONDOWN:
        if (!Contains(ScreenRect(), ToScreen(message.Point())))
            Dismiss();
        return 0;
    case WM_CAPTURECHANGED:
        if (message.Control() == Handle())
            Invalidate(false);
        return kNotHandled;
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(message.wParam));
        return 0;
    default:
        return kNotHandled;
    }
}
