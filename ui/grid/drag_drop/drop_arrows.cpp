/*
 * Builds a popup window that a region cuts into two arrows pointing at each other across a header,
 * filled with one colour. Create sizes the window for a header height and must succeed before
 * Position, which moves and shows it.
 */
#include "ui/grid/drag_drop/drop_arrows.h"

#include "ui/drawing/shapes.h"

namespace
{

constexpr WindowClass kDropArrowsClass = {.name = L"DropArrows"};
constexpr COLORREF kArrowColour = RGB(255, 0, 0);
constexpr int kWidth = 12;
constexpr int kArrowHeight = 10;
constexpr int kTipOffset = 7;

// The two differ by a pixel, as a region leaves out its right and bottom edges.
UniqueRegion ArrowsRegion(int height)
{
    const POINT down[] = {{8, 0}, {8, 4}, {11, 4}, {6, 9}, {1, 4}, {4, 4}, {4, 0}};
    const POINT up[] = {{4, 0}, {4, -4}, {0, -4}, {6, -10}, {12, -4}, {8, -4}, {8, 0}};
    UniqueRegion both(CreatePolygonRgn(down, std::size(down), ALTERNATE));
    const UniqueRegion lower(CreatePolygonRgn(up, std::size(up), ALTERNATE));
    // The polygon reaches up from 0, so this stands its base on the window's bottom: at a height
    // of 40 its tip is at 30, facing the other's at 9.
    OffsetRgn(lower.Get(), 0, height);
    return CombineRgn(both.Get(), both.Get(), lower.Get(), RGN_OR) == ERROR ? UniqueRegion() : std::move(both);
}

} // namespace

bool CDropArrows::Create(HWND grid, int headerHeight)
{
    Destroy();
    const RECT rect = {0, 0, kWidth, headerHeight + 2 * kArrowHeight};
    UniqueRegion region = ArrowsRegion(rect.bottom);
    if (!region || !CWindowImpl::Create(kDropArrowsClass, {grid, rect, WS_POPUP | WS_DISABLED, WS_EX_TOOLWINDOW}))
        return false;

    // From here on the system owns the region.
    if (SetWindowRgn(Handle(), region.Get(), FALSE))
        std::ignore = region.Release();
    return true;
}

void CDropArrows::Position(POINT centre) const
{
    // With a header of 20 pixels the window is 40 high, so a centre at y = 100 puts its top at 80.
    SetWindowPos(Handle(), nullptr, centre.x - kTipOffset, centre.y - ClientRect().bottom / 2, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

MessageResult CDropArrows::ProcessWindowMessage(const Message& message)
{
    if (message.id != WM_ERASEBKGND)
        return kNotHandled;
    GdiFillSolidRectR(message.Dc(), ClientRect(), kArrowColour);
    return TRUE;
}
