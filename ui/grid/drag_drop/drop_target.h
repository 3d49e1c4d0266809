// A window's drop target. It picks the first accepted format out of the dragged data, keeps the shell's drag picture
// moving, and leaves the decisions to its hooks.
#pragma once

#include "foundation/memory/array.h"
#include "ui/grid/drag_drop/com_object.h"
#include "ui/grid/drag_drop/ole_data.h"
#include "ui/window/window.h"

struct IDropTargetHelper;

class GridDropTarget : public ComObject<IDropTarget>
{
public:
    explicit GridDropTarget(HWND window);

    bool Accept(CLIPFORMAT format) { return m_accepted.Append(GlobalMemoryFormat(format)); }

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keys, POINTL screen, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect) override;

protected:
    ~GridDropTarget() override;

    // Points are in the window's client coordinates. The first two answer the effects that a drop there could have.
    virtual DWORD OnDragEnter(const FORMATETC&, const STGMEDIUM&, DWORD /*keys*/, POINT) { return DROPEFFECT_NONE; }
    virtual DWORD OnDragOver(const FORMATETC&, const STGMEDIUM&, DWORD /*keys*/, POINT) { return DROPEFFECT_NONE; }
    virtual bool OnDrop(const FORMATETC&, const STGMEDIUM&, DWORD /*effect*/, POINT) { return false; }
    virtual void OnDragLeave() {}

private:
    // The one of the possible effects that the user's keys ask for.
    DWORD NormaliseEffect(DWORD keys, DWORD possible) const;
    void ForgetData();

    CWindow m_window;
    ComPtr<IDropTargetHelper> m_pictureHelper;
    CArray<FORMATETC> m_accepted;
    std::optional<FORMATETC> m_format; // of the drag that is over the window
    OwnedMedium m_medium;
};
