/*
 * The geometry of CComboDropList: where the window goes, how much of it the scroll bars leave, and
 * how the two axes move in pixels. OnPositionChanging replaces the place asked for and marks the
 * layout as due when needed. ShowSelection then measures through RecalcLayout, scrolls to the
 * selection and repaints. Positions are clamped against axis.client, so the layout must be up to
 * date before anything scrolls.
 */
#include "ui/controls/combo_drop_list.h"
#include "ui/window/scroll_request.h"

namespace
{

constexpr int kMaxListHeight = 400;
constexpr int kPagesInHeight = 10;
constexpr int kStepsInWidth = 100;

// Each bar can take the room that the other one needed, but that settles at once.
constexpr int kMaxLayoutRounds = 4;

} // namespace

int CComboDropList::ExtentOf(const Axis& axis) const
{
    return axis.bar == SB_HORZ ? m_extent.contentWidth : m_extent.totalHeight;
}

int CComboDropList::ClampPosition(const Axis& axis, int position) const
{
    // Zero is applied last: content of 150 in a client of 200 gives -50 and so 0, while content of
    // 300 allows up to 100.
    return std::max(std::min(position, ExtentOf(axis) - axis.client), 0);
}

MessageResult CComboDropList::OnPositionChanging(WINDOWPOS& request)
{
    const UINT kept = request.flags & (SWP_NOSIZE | SWP_NOMOVE);
    // SWP_SHOWWINDOW is 0x0040, so the comparison also holds for higher flags such as
    // SWP_HIDEWINDOW, 0x0080.
    if (!m_layingOut && request.flags >= SWP_SHOWWINDOW)
        m_layoutNeeded = true;
    if (kept == (SWP_NOSIZE | SWP_NOMOVE))
        return kNotHandled;
    // A request that changes just the place or just the size, or that comes from the layout
    // itself, is taken as it stands.
    if (kept || m_layingOut)
        return 0;

    const RECT combo = m_combo.ScreenRect();
    // The content, both borders and one pixel more: 100 pixels of entries with borders of 1 ask
    // for 103.
    const int wantedHeight = std::min(m_extent.totalHeight + 2 * GetSystemMetrics(SM_CYBORDER) + 1, kMaxListHeight);
    const RECT place = WidthOf(combo) > 0 && m_extent.Count() > 0
                           ? PlaceDropList(combo, wantedHeight, GetMonitorWorkArea(m_combo))
                           : RectAt(combo.left, combo.bottom, 0, 1);
    // A new size calls for a layout, a mere move does not. The |= keeps a need noted earlier.
    m_layoutNeeded |= request.cx != WidthOf(place) || request.cy != HeightOf(place);
    request.x = place.left;
    request.y = place.top;
    request.cx = WidthOf(place);
    request.cy = HeightOf(place);
    return 0;
}

void CComboDropList::ShowSelection(bool reset)
{
    // EnsureVisible relies on the client sizes and step values set here. Neither call repaints, so
    // the window is drawn once, at its final position.
    RecalcLayout(reset);
    EnsureVisible(Selection(), false);
    RepaintNow();
}

void CComboDropList::RecalcLayout(bool reset)
{
    const RECT inner = Shrunk(ScreenRect(), GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    // With nothing to show or no room, the layout stays due and is tried again at a later change
    // of position.
    m_layoutNeeded = m_extent.contentWidth == 0 || m_extent.totalHeight == 0 || IsRectEmpty(&inner);
    if (m_layoutNeeded)
        return;
    // Must come before the client sizes are set, since ResetScrolling replaces both axes whole and
    // leaves their `client` at 0.
    if (reset)
        ResetScrolling();

    // Starting from the size without bars keeps two of them from holding each other in place.
    m_horizontal.client = WidthOf(inner);
    m_vertical.client = HeightOf(inner);
    // From here on OnPositionChanging leaves requests alone, and WM_WINDOWPOSCHANGED does not call
    // back into ShowSelection.
    m_layingOut = true;
    for (int round = 0; round < kMaxLayoutRounds; ++round)
    {
        const int heightBefore = m_vertical.client;
        UpdateScrollBar(m_vertical);
        UpdateScrollBar(m_horizontal);
        // The first round cannot settle it. Content of 210 by 95 in 200 by 100 first gets just the
        // horizontal bar; if that takes 17, the height falls to 83, and the second round adds the
        // vertical bar that 95 now needs.
        if (round > 0 && m_vertical.client == heightBefore)
            break;
    }
    m_layingOut = false;
    // The bars may have changed the client sizes, so the old positions are clamped anew.
    SetPositions(m_horizontal.position, m_vertical.position, false);
}

void CComboDropList::ResetScrolling()
{
    // Content less than 100 wide would give a step of 0, and the bar would not move.
    const int horizontalStep = std::max(m_extent.contentWidth / kStepsInWidth, 1);
    m_horizontal = {.bar = SB_HORZ, .lineStep = horizontalStep, .pageStep = horizontalStep};
    // A line is the average entry height and a page a tenth of the whole: 20 entries with 400
    // pixels in all give 20 and 40.
    m_vertical = {.bar = SB_VERT,
                  .lineStep = m_extent.totalHeight / m_extent.Count(),
                  .pageStep = m_extent.totalHeight / kPagesInHeight};
    m_hot = -1;
}

void CComboDropList::UpdateScrollBar(const Axis& axis)
{
    // nMax is the last pixel, not the count. With an extent and a client of 100 the range is 0 to
    // 99, the page covers it, and Windows hides the bar.
    const SCROLLINFO info = {.cbSize = sizeof info,
                             .fMask = SIF_RANGE | SIF_PAGE | SIF_POS,
                             .nMax = ExtentOf(axis) - 1,
                             .nPage = static_cast<UINT>(axis.client),
                             .nPos = axis.position};
    SetScrollInfo(Handle(), axis.bar, &info, TRUE);
    UpdateFrame();
    const RECT client = ClientRect();
    // Both axes are measured again, because a bar on one takes room from the other.
    m_horizontal.client = WidthOf(client);
    m_vertical.client = HeightOf(client);
}

void CComboDropList::SetPositions(int x, int y, bool redraw)
{
    m_horizontal.position = ClampPosition(m_horizontal, x);
    m_vertical.position = ClampPosition(m_vertical, y);
    for (const Axis* axis : {&m_horizontal, &m_vertical})
        SetScrollPos(Handle(), axis->bar, axis->position, TRUE);
    if (redraw)
        RepaintNow();
}

bool CComboDropList::EnsureVisible(int index, bool redraw)
{
    if (!m_extent.Has(index))
        return false;
    const int y = m_extent.PositionShowing(index, m_vertical.position, m_vertical.client);
    // True is answered just when something moved, which tells OnMouseMove whether it must still
    // repaint. Showing an entry also scrolls back to the left edge.
    if (m_horizontal.position == 0 && y == m_vertical.position)
        return false;
    SetPositions(0, y, redraw);
    return true;
}

int CComboDropList::ScrollTarget(const Axis& axis, int code) const
{
    const bool onThumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
    SCROLLINFO info = {.cbSize = sizeof info, .fMask = SIF_TRACKPOS};
    // The thumb's place is asked of the bar, as the scroll message carries no more than 16 bits of
    // it. If that fails, the list stays where it is.
    const int track = onThumb && GetScrollInfo(Handle(), axis.bar, &info) ? info.nTrackPos : axis.position;
    const ScrollSteps steps = {axis.lineStep, axis.pageStep, ExtentOf(axis)};
    // A code that asks for no position gives the current one, which Scroll sees as no movement.
    return RequestedScrollPosition(code, axis.position, track, steps).value_or(axis.position);
}

bool CComboDropList::Scroll(Axis& axis, int code)
{
    // Positive when the content moves down or right: going from 40 to 60 gives -20, so the pixels
    // move up by 20.
    const int shift = axis.position - ClampPosition(axis, ScrollTarget(axis, code));
    if (shift == 0)
        return false;
    axis.position -= shift;
    SetScrollPos(Handle(), axis.bar, axis.position, TRUE);
    const bool sideways = axis.bar == SB_HORZ;
    // Moves the pixels already drawn and invalidates the strip laid bare. The position is updated
    // before, so that strip is painted with the right entries.
    ScrollWindowEx(Handle(), sideways ? shift : 0, sideways ? 0 : shift, nullptr, nullptr, nullptr, nullptr,
                   SW_INVALIDATE);
    return true;
}
