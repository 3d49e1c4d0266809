// The grid's scroll bars, whose positions count pixels, and smooth scrolling.
#include "ui/grid/grid_body_painter.h"
#include "ui/grid/list_ctrl.h"
#include "ui/window/scroll_request.h"

namespace
{

// The system keeps the position within the range. Without a maximum the range stays as its owner has set it.
void SetScrollBar(HWND window, int bar, std::optional<int> maximum, int page, std::optional<int> position)
{
    const UINT mask = (maximum ? SIF_RANGE | SIF_PAGE : 0) | (position ? SIF_POS : 0);
    const SCROLLINFO info = {sizeof info, mask, 0, maximum.value_or(0), static_cast<UINT>(page), position.value_or(0)};
    if (window && mask != 0)
        SetScrollInfo(window, bar, &info, TRUE);
}

// None when the request moves nothing.
std::optional<int> RequestedPosition(HWND window, int bar, int code, const ScrollSteps& steps)
{
    SCROLLINFO info = {.cbSize = sizeof info, .fMask = SIF_POS | SIF_TRACKPOS};
    GetScrollInfo(window, bar, &info);
    return RequestedScrollPosition(code, info.nPos, info.nTrackPos, steps);
}

constexpr bool IsLineOrPage(int code)
{
    return code == SB_LINEUP || code == SB_LINEDOWN || code == SB_PAGEUP || code == SB_PAGEDOWN;
}

} // namespace

void CListCtrl::UpdateScrollBars(int bar, std::optional<int> position)
{
    const auto set = [&](int which, bool managed, const GridScrollRange& range) {
        SetScrollBar(Handle(), which, managed ? std::optional(range.maximum) : std::nullopt, range.page, position);
    };
    if (bar != SB_HORZ)
        set(SB_VERT, options.manageVScroll, GridVerticalRange(m_model, View()));
    if (bar != SB_VERT)
        set(SB_HORZ, options.manageHScroll, GridHorizontalRange(m_model, View()));
}

void CListCtrl::ScrollTo(int bar, int position)
{
    UpdateScrollBars(bar, std::max(position, 0));
    Invalidate();
}

bool CListCtrl::EnsureVisible(int row, int column)
{
    if (!GetRow(row))
        return false;
    if (IsCellVisible(row, column, false))
        return true;

    HideTitleTip();
    if (row < FirstVisibleRow())
        ScrollTo(SB_VERT, row * RowHeight());
    else if (!IsCellVisible(row, kNoColumn, false))
        ScrollTo(SB_VERT, (row - VisibleRowCount(false) + 1) * RowHeight());

    const std::optional<RECT> span = options.cellSelection ? GetColumnRect(column) : std::nullopt;
    const int clientWidth = ClientRect().right;
    if (span && (WidthOf(*span) > clientWidth || span->left < 0))
        ScrollTo(SB_HORZ, HorizontalPosition() + span->left);
    else if (span && span->right > clientWidth)
        ScrollTo(SB_HORZ, HorizontalPosition() + span->right - clientWidth);
    return true;
}

void CListCtrl::OnSize()
{
    StopSmoothScroll();
    CommitEdit();
    UpdateScrollBars();
}

void CListCtrl::OnHScroll(int code)
{
    StopSmoothScroll();
    CommitEdit();
    HideTitleTip();
    const int page = ClientRect().right;
    if (const auto position = RequestedPosition(Handle(), SB_HORZ, code, {kHorizontalLine, page, TotalWidth() - page}))
        ScrollTo(SB_HORZ, *position);
}

void CListCtrl::OnVScroll(int code)
{
    CommitEdit();
    HideTitleTip();
    if (code == SB_ENDSCROLL)
        m_scrollRepeats = false;
    const std::optional<int> position =
        RequestedPosition(Handle(), SB_VERT, code, {RowHeight(), HeightOf(BodyRect()), RowCount() * RowHeight()});
    if (!position)
        return;

    const int oldPosition = VerticalPosition();
    const int oldFirstRow = FirstVisibleRow();
    UpdateScrollBars(SB_VERT, std::max(*position, 0));

    // A rubber band that is held beyond the end asks on every tick.
    if (VerticalPosition() == oldPosition)
        return;
    const bool animate = options.smoothScroll && IsLineOrPage(code) && !std::exchange(m_scrollRepeats, true);
    if (!animate || !StartSmoothScroll(oldFirstRow, FirstVisibleRow()))
        StopSmoothScroll();
}

void CListCtrl::OnMouseWheel(int delta)
{
    HideTitleTip();
    CommitEdit();
    const int64_t linesPerNotch = m_wheelLines == WHEEL_PAGESCROLL ? VisibleRowCount(false) : m_wheelLines;
    const auto lines = std::clamp<int64_t>(delta * linesPerNotch / WHEEL_DELTA, -RowCount(), RowCount());
    ScrollTo(SB_VERT, VerticalPosition() - static_cast<int>(lines) * RowHeight());
}

bool CListCtrl::StartSmoothScroll(int oldFirstRow, int newFirstRow)
{
    if (oldFirstRow == newFirstRow)
        return false;
    m_animation = {newFirstRow - oldFirstRow, RowHeight()};
    const int height = VisibleRowCount(true) * RowHeight() + m_animation.Distance();
    const ClientDc client(Handle());
    m_animationBitmap.Reset(CreateCompatibleBitmap(client.Get(), ClientRect().right, height));
    if (const UniqueDc dc(CreateCompatibleDC(client.Get())); dc && m_animationBitmap)
    {
        const ScopedSelect selected(dc.Get(), m_animationBitmap.Get());
        const GridScene scene = Scene();
        PaintBackground(dc.Get(), scene);
        PaintRows(dc.Get(), scene, std::min(oldFirstRow, newFirstRow), 0, CustomCells());
    }
    return AnimateScroll() && SetTimer(Handle(), kAnimationTimer, kTickMs, nullptr);
}

bool CListCtrl::AnimateScroll()
{
    if (!m_animationBitmap || !m_animation.Advance())
        return false;
    const ClientDc client(Handle());
    const UniqueDc source(CreateCompatibleDC(client.Get()));
    const ScopedSelect selected(source.Get(), m_animationBitmap.Get());
    const RECT body = BodyRect();
    BitBlt(client.Get(), 0, body.top, WidthOf(body), HeightOf(body), source.Get(), 0, m_animation.FrameOffset(),
           SRCCOPY);
    return true;
}

// Repaints in any case.
void CListCtrl::StopSmoothScroll()
{
    KillTimer(Handle(), kAnimationTimer);
    m_animationBitmap.Reset();
    Invalidate();
}
