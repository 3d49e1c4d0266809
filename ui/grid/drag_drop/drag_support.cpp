/*
 * Ties a grid to OLE drag and drop. Register makes a drop target for the window and, on request, a
 * drop source and a data object; the Add calls then tell these which formats to take or offer, and
 * do nothing before that. DoDragDrop runs a whole drag with the stored objects. Revoke undoes the
 * registration and does nothing the second time.
 */
#include "ui/grid/drag_drop/drag_support.h"

#include "ui/grid/drag_drop/drop_source.h"
#include "ui/grid/drag_drop/drop_target.h"
#include "ui/grid/drag_drop/header_data.h"
#include "ui/grid/list_ctrl.h"

#include <shlobj.h>

class GridDragSupport::Target : public GridDropTarget
{
public:
    explicit Target(CListCtrl& grid) : GridDropTarget(grid), m_grid(&grid) {}

    // OLE may hold the target for longer than the grid lives.
    void Detach() { m_grid = nullptr; }

private:
    DWORD OnDragEnter(const FORMATETC& format, const STGMEDIUM& medium, DWORD keys, POINT point) override
    {
        return OnDragOver(format, medium, keys, point);
    }

    DWORD OnDragOver(const FORMATETC& format, const STGMEDIUM& medium, DWORD, POINT point) override
    {
        return m_grid ? m_grid->QueryColumnDrop(format, medium, point) : DROPEFFECT_NONE;
    }

    bool OnDrop(const FORMATETC& format, const STGMEDIUM&, DWORD, POINT) override
    {
        return m_grid && m_grid->MoveDroppedColumn(format);
    }

    CListCtrl* m_grid;
};

GridDragSupport::GridDragSupport() = default;

GridDragSupport::~GridDragSupport()
{
    Revoke();
}

bool GridDragSupport::Register(CListCtrl& grid, bool withSource)
{
    ComPtr<Target> target = MakeComObject<Target>(grid);
    if (!target || FAILED(RegisterDragDrop(grid, target.get())))
        return false;
    // Kept only after RegisterDragDrop has succeeded: a set m_target means that there is a
    // registration for Revoke to undo.
    m_window = grid;
    m_target = std::move(target);
    if (withSource)
    {
        m_source = MakeComObject<GridDropSource>();
        m_data = MakeComObject<HeaderDataObject>(m_window);
    }
    return true;
}

void GridDragSupport::Revoke()
{
    if (!m_target)
        return;
    // Detached first, so that a target which OLE still holds answers no effect and refuses drops
    // instead of reaching a dead grid.
    m_target->Detach();
    RevokeDragDrop(m_window);
    m_target.reset();
}

void GridDragSupport::AddDropFormat(CLIPFORMAT format)
{
    if (m_target)
        m_target->Accept(format);
}

void GridDragSupport::AddDataFormat(CLIPFORMAT format)
{
    FORMATETC offered = GlobalMemoryFormat(format);
    STGMEDIUM empty = {};
    if (m_data)
        m_data->SetData(&offered, &empty, TRUE);
}

DWORD GridDragSupport::DoDragDrop(DragPicture picture, DWORD allowedEffects)
{
    if (!m_data || !m_source)
        return DROPEFFECT_NONE;
    const auto helper = picture.bitmap ? CreateComInstance<IDragSourceHelper>(CLSID_DragDropHelper) : nullptr;
    // The second pair is the point held by the cursor: a picture of 80 by 20 is held at (40, 10).
    SHDRAGIMAGE image = {
        picture.size, {picture.size.cx / 2, picture.size.cy / 2}, picture.bitmap.Get(), picture.transparent};

    // The shell owns a bitmap that it has taken.
    if (helper && SUCCEEDED(helper->InitializeFromBitmap(&image, m_data.get())))
        std::ignore = picture.bitmap.Release();

    DWORD effect = DROPEFFECT_NONE;
    // Blocks until the drag is over. A cancelled drag reports no effect, whatever was last written
    // to the variable.
    const bool dropped = ::DoDragDrop(m_data.get(), m_source.get(), allowedEffects, &effect) == DRAGDROP_S_DROP;
    return dropped ? effect : DROPEFFECT_NONE;
}
