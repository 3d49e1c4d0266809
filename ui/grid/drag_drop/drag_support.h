// The OLE objects that make a grid the source and the target of drags.
#pragma once

#include "foundation/windows/gdi.h"
#include "ui/grid/drag_drop/com_object.h"

class CListCtrl;

// The cursor holds it by its centre.
struct DragPicture
{
    UniqueBitmap bitmap; // may be missing
    SIZE size;
    COLORREF transparent;
};

class GridDragSupport
{
public:
    GridDragSupport();
    ~GridDragSupport();

    // False when the thread has not initialised OLE.
    bool Register(CListCtrl& grid, bool withSource);
    void Revoke();

    void AddDropFormat(CLIPFORMAT format);

    // The format is rendered on demand.
    void AddDataFormat(CLIPFORMAT format);

    // Returns when the drag is over, with the effect of the drop if there was one.
    DWORD DoDragDrop(DragPicture picture, DWORD allowedEffects);

private:
    class Target;

    HWND m_window = nullptr;
    ComPtr<Target> m_target;
    ComPtr<IDropSource> m_source;
    ComPtr<IDataObject> m_data;
};
