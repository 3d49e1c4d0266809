/*
 * Turns a list of entry heights into places: content offsets for scrolling and hit testing, and a
 * screen rectangle for the opened list. PositionShowing builds on TopOf, which sums the heights
 * before an entry, so its index must be one that exists.
 */
#include "ui/controls/combo_list_extent.h"

#include "ui/window/geometry.h"

#include <numeric>

int ComboListExtent::TopOf(int index) const
{
    return std::accumulate(heights.begin(), heights.begin() + index, 0);
}

int ComboListExtent::IndexAt(int y) const
{
    for (int index = 0; index < Count() && y >= 0; ++index)
    {
        // With heights 20 and 30, y = 25 becomes 5 and then -25, which picks index 1, while y = 50
        // ends at 0 and gives -1.
        y -= heights[index];
        if (y < 0)
            return index;
    }
    return -1;
}

int ComboListExtent::PositionShowing(int index, int position, int clientHeight) const
{
    const int top = TopOf(index);
    const int bottom = top + heights[index];
    const bool isLast = index == Count() - 1;
    if (index == 0 || (top < position && !isLast))
        return top;
    return isLast || bottom > position + clientHeight ? std::max(bottom - clientHeight, 0) : position;
}

RECT PlaceDropList(const RECT& combo, int wantedHeight, const RECT& workArea)
{
    const LONG cutBelow = combo.bottom + wantedHeight - workArea.bottom;
    const LONG cutAbove = std::max(workArea.top - (combo.top - wantedHeight), 0L);
    // cutBelow is negative when there is room to spare, but cutAbove is at least 0, so the list
    // goes above only if it would be cut off below. A tie stays below.
    const bool above = cutAbove < cutBelow;
    const LONG height = std::max(wantedHeight - (above ? cutAbove : std::max(cutBelow, 0L)), 1L);
    return RectAt(combo.left, above ? combo.top - height : combo.bottom, WidthOf(combo), height);
}
