// How a grid looks and behaves. Its owner sets these right after attaching it.
#pragma once

#include "foundation/windows/gdi.h"

#include <commctrl.h>

struct GridOptions
{
    bool showHeader = true;
    bool themed = true;
    bool sortable = true; // a header click moves the sort indicator; the rows keep their order
    bool sortDown = true;
    bool singleSelection = false;
    bool cellSelection = false; // there is a current cell, which Tab, Left and Right move
    bool manageHScroll = true;
    bool manageVScroll = true;
    bool smoothScroll = true;
    bool rowDrag = false; // dragging from a cell calls BeginRowDrag instead of starting a rubber band
    UniqueBitmap backgroundBitmap;
    bool tileBackground = false;
    HIMAGELIST cellImages = nullptr; // the caller's
};
