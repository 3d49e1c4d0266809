/*
 * Turns pointer and arrow-key input into a new placement for the page. HitTest tells which grip
 * lies under the pointer, a PageDrag holds that grip with the starting placement, and DragPage
 * works out the result from there. Because it starts from the placement at the press and not from
 * the last result, rounding does not add up over a drag. Nothing here stores the placement or
 * repaints.
 */
#include "settings_ui/previews/page_dragging.h"

#include <cmath>

namespace
{

constexpr int kGripReach = 3;
constexpr double kNudgeStep = 10;

// Goes to the next multiple even from an exact one: 23 goes up to 30 and down to 20, and 30 to 40
// or 20.
int32_t NextMultiple(int32_t value, bool upward)
{
    const double steps = value / kNudgeStep;
    return Truncated(kNudgeStep * (upward ? std::floor(steps) + 1 : std::ceil(steps) - 1));
}

// The factor at which the paper just fits these distances.
double ScaleForExtent(SIZE paper, double width, double height)
{
    // The smaller ratio keeps the whole paper inside. Absolute values let the pointer cross the
    // fixed corner without a negative scale.
    const double scale = std::min(std::abs(width) / paper.cx, std::abs(height) / paper.cy);
    return std::max(scale, double{PagePlacement::kSmallestScale} / PagePlacement::kFullScale);
}

int32_t StoredScale(double scale)
{
    return std::max(Truncated(scale * PagePlacement::kFullScale), PagePlacement::kSmallestScale);
}

// The pointer is in the sheet's lengths. The opposite corner stays, except that the bottom-left one follows only x.
PagePlacement DragCorner(SIZE paper, const PageDrag& drag, double x, double y)
{
    PagePlacement placement = drag.start;
    const double startScale = static_cast<double>(placement.scale) / PagePlacement::kFullScale;
    const double right = placement.left + paper.cx * startScale;
    const double bottom = placement.top + paper.cy * startScale;
    const bool movesLeftEdge = drag.grip == PageGrip::TopLeft || drag.grip == PageGrip::BottomLeft;
    const bool movesTopEdge = drag.grip == PageGrip::TopLeft || drag.grip == PageGrip::TopRight;

    const double width = x - (movesLeftEdge ? right : placement.left);
    // An infinite height drops out of the minimum, which leaves the width to decide.
    const double height = drag.grip == PageGrip::BottomLeft ? HUGE_VAL : y - (movesTopEdge ? bottom : placement.top);
    const double scale = ScaleForExtent(paper, width, height);
    placement.scale = StoredScale(scale);
    if (movesLeftEdge)
        placement.left = Truncated(drag.grip == PageGrip::BottomLeft ? x : right - paper.cx * scale);
    if (movesTopEdge)
        placement.top = Truncated(bottom - paper.cy * scale);
    return placement;
}

} // namespace

PageGrip HitTest(const PaperLayout& layout, const RECT& client, POINT point)
{
    if (!IsPageAdjustable(layout))
        return PageGrip::None;
    const RECT page = GetPageRect(layout, client);
    const std::pair<PageGrip, POINT> corners[] = {
        {PageGrip::TopLeft, {page.left, page.top}},
        {PageGrip::TopRight, {page.right, page.top}},
        {PageGrip::BottomRight, {page.right, page.bottom}},
        {PageGrip::BottomLeft, {page.left, page.bottom}},
    };
    // Corners come before the inside, so they can be gripped from within the page as well.
    for (const auto& [grip, corner] : corners)
    {
        if (Contains(Shrunk(RectAt(corner.x, corner.y, 0, 0), -kGripReach), point))
            return grip;
    }
    // A centred page has no position of its own to drag.
    return !layout.centre && Contains(page, point) ? PageGrip::Inside : PageGrip::None;
}

PagePlacement DragPage(const PaperLayout& layout, const RECT& client, const PageDrag& drag, POINT pointer)
{
    const RECT sheet = GetSheetRect(layout, client);
    const double lengthX = static_cast<double>(layout.SheetAsDrawn().cx) / WidthOf(sheet); // of one pixel
    const double lengthY = static_cast<double>(layout.SheetAsDrawn().cy) / HeightOf(sheet);

    PagePlacement placement = drag.start;
    if (drag.grip == PageGrip::Inside)
    {
        // The distance is cut to whole units before it is added: from -100 a move of 22.5 gives
        // -78, where cutting the sum alone would give -77.
        placement.left = Truncated(placement.left + std::trunc(lengthX * (pointer.x - drag.pressedAt.x)));
        placement.top = Truncated(placement.top + std::trunc(lengthY * (pointer.y - drag.pressedAt.y)));
        return placement;
    }
    if (layout.centre)
    {
        // The centre stays put, so the pointer's distance from it is half the page, hence the
        // doubling. The stored position is left as it was.
        const POINT centre = {(sheet.left + sheet.right) / 2, (sheet.top + sheet.bottom) / 2};
        placement.scale = StoredScale(ScaleForExtent(layout.PaperAsDrawn(), 2 * lengthX * (centre.x - pointer.x),
                                                     2 * lengthY * (centre.y - pointer.y)));
        return placement;
    }
    return DragCorner(layout.PaperAsDrawn(), drag, lengthX * (pointer.x - sheet.left),
                      lengthY * (pointer.y - sheet.top));
}

std::optional<PagePlacement> NudgePage(const PaperLayout& layout, WPARAM key, bool shift)
{
    const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
    // Towards larger numbers: y grows downwards, so Down counts as upward. With Shift, Right and
    // Down enlarge.
    const bool upward = key == VK_RIGHT || key == VK_DOWN;
    if (!IsPageAdjustable(layout) || (!horizontal && key != VK_UP && key != VK_DOWN) || (!shift && layout.centre))
        return std::nullopt;

    PagePlacement placement = layout.placement;
    if (shift)
        placement.scale = std::max(NextMultiple(placement.scale, upward), PagePlacement::kSmallestScale);
    else if (horizontal)
        placement.left = NextMultiple(placement.left, upward);
    else
        placement.top = NextMultiple(placement.top, upward);
    return placement;
}
