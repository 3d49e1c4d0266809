// Tells OLE when a drag is over.
#pragma once

#include "ui/grid/drag_drop/com_object.h"

// Cancels the drag on Escape, drops once neither the left nor the right button is down, and leaves
// the cursors to OLE.
class GridDropSource : public ComObject<IDropSource>
{
public:
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keys) override
    {
        if (escapePressed)
            return DRAGDROP_S_CANCEL;
        return keys & (MK_LBUTTON | MK_RBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }

    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};
