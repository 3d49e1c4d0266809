/*
 * Answers the four calls that OLE makes on a drop target. DragEnter fetches the data in the first
 * accepted format and keeps both, DragOver asks its hook again with that same medium, and
 * DragLeave or Drop forgets them. The effects that a hook allows go through NormaliseEffect, which
 * cuts them down to one or none. Without a fetched format the answer is none.
 */
#include "ui/grid/drag_drop/drop_target.h"

#include <shlobj.h>

GridDropTarget::GridDropTarget(HWND window)
    : m_window(window), m_pictureHelper(CreateComInstance<IDropTargetHelper>(CLSID_DragDropHelper))
{
}

GridDropTarget::~GridDropTarget() = default;

// With copy and move possible, no keys give copy, Shift gives move, and Ctrl with Shift gives
// none, because link is not among them.
DWORD GridDropTarget::NormaliseEffect(DWORD keys, DWORD possible) const
{
    if (!m_format)
        return DROPEFFECT_NONE;
    if (keys & MK_CONTROL)
        return possible & (keys & MK_SHIFT ? DROPEFFECT_LINK : DROPEFFECT_COPY);
    if (keys & MK_SHIFT)
        return possible & DROPEFFECT_MOVE;
    for (const DWORD effect : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
    {
        if (possible & effect)
            return effect;
    }
    return DROPEFFECT_NONE;
}

void GridDropTarget::ForgetData()
{
    m_format.reset();
    m_medium.Reset();
}

HRESULT GridDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect)
{
    if (!data || !effect)
        return E_INVALIDARG;
    POINT point = {screen.x, screen.y};
    if (m_pictureHelper)
        m_pictureHelper->DragEnter(m_window, data, &point, *effect);

    ForgetData();
    // The order of the Accept calls is the order of preference.
    for (const FORMATETC& format : m_accepted)
    {
        if (m_medium.Fetch(*data, format))
        {
            m_format = format;
            *effect = OnDragEnter(format, m_medium.Get(), keys, m_window.ToClient(point));
            break;
        }
    }
    *effect = NormaliseEffect(keys, *effect);
    return S_OK;
}

HRESULT GridDropTarget::DragOver(DWORD keys, POINTL screen, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    POINT point = {screen.x, screen.y};
    if (m_pictureHelper)
        m_pictureHelper->DragOver(&point, *effect);
    if (m_format)
        *effect = OnDragOver(*m_format, m_medium.Get(), keys, m_window.ToClient(point));
    *effect = NormaliseEffect(keys, *effect);
    return S_OK;
}

HRESULT GridDropTarget::DragLeave()
{
    if (m_pictureHelper)
        m_pictureHelper->DragLeave();
    OnDragLeave();
    ForgetData();
    return S_OK;
}

HRESULT GridDropTarget::Drop(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect)
{
    if (!data || !effect)
        return E_INVALIDARG;
    POINT point = {screen.x, screen.y};
    if (m_pictureHelper)
        m_pictureHelper->Drop(data, &point, *effect);

    // A drop that was not taken must not report a move, or its source would delete the data.
    *effect = NormaliseEffect(keys, *effect);
    // An effect other than none implies that m_format is set. The data is fetched anew, replacing
    // what DragEnter got, and OnDrop is called only if that succeeds.
    if (*effect != DROPEFFECT_NONE &&
        !(m_medium.Fetch(*data, *m_format) && OnDrop(*m_format, m_medium.Get(), *effect, m_window.ToClient(point))))
        *effect = DROPEFFECT_NONE;
    ForgetData();
    return S_OK;
}
