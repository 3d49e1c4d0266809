// What the drag of a header item carries: the handle of the grid that it started in, as 32 bits in global memory.
#pragma once

#include "ui/grid/drag_drop/data_object.h"

CLIPFORMAT HeaderClipboardFormat();

// The medium may come from any program.
bool HeaderDataNames(const STGMEDIUM& medium, HWND grid);

class HeaderDataObject : public GridDataObject
{
public:
    explicit HeaderDataObject(HWND grid) : m_grid(grid) {}

private:
    bool RenderData(const FORMATETC& format, STGMEDIUM& medium, bool dropped) override;

    HWND m_grid;
};
