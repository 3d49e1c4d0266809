// What a grid draws with: its pictures, cursors, fonts and themes.
#pragma once

#include "foundation/windows/gdi.h"
#include "ui/drawing/theme.h"
#include "ui/grid/grid_records.h"
#include "ui/window/window.h"

struct GridVisuals
{
    UniqueResource<HIMAGELIST, ImageList_Destroy> images;
    UniqueResource<HCURSOR, DestroyCursor> resizeCursor;
    HCURSOR handCursor = nullptr;

    UniqueFont font;
    UniqueFont linkFont;
    int rowHeight = 1; // also the header's
    CTheme headerTheme;
    CTheme progressTheme;

    bool LoadResources();

    // Follows the font of the grid's parent and the system's theme.
    bool Refresh(CWindow grid);
};
