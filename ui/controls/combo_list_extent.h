// The geometry of an owner-drawn combo box's list, whose entries differ in height.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/windows/win32.h"

struct ComboListExtent
{
    CArray<int> heights;
    int contentWidth = 0;
    int totalHeight = 0;

    int Count() const { return static_cast<int>(heights.Count()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    int TopOf(int index) const;

    // -1 when no entry lies at that height of the content.
    int IndexAt(int y) const;

    // The scroll position nearest to `position` that shows the entry.
    int PositionShowing(int index, int position, int clientHeight) const;
};

// Where the list opens: below the combo box, or above it when less of it is cut off there.
RECT PlaceDropList(const RECT& combo, int wantedHeight, const RECT& workArea);
