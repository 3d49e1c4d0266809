/*
 * Makes and checks the data of a header drag. RenderData writes the grid's handle into a global
 * memory block, and HeaderDataNames compares the content of such a block with a grid.
 */
#include "ui/grid/drag_drop/header_data.h"

namespace
{

// Null unless the block has room for a window handle.
uint32_t* LockHandleBlock(HGLOBAL block)
{
    // GlobalSize may be more than was allocated for, so a larger block is accepted.
    return block && GlobalSize(block) >= sizeof(uint32_t) ? static_cast<uint32_t*>(GlobalLock(block)) : nullptr;
}

} // namespace

CLIPFORMAT HeaderClipboardFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"HEADERCLIPBOARDFORMAT"));
}

bool HeaderDataNames(const STGMEDIUM& medium, HWND grid)
{
    const uint32_t* const handle = medium.tymed == TYMED_HGLOBAL ? LockHandleBlock(medium.hGlobal) : nullptr;
    if (!handle)
        return false;
    // The received number is only compared and never used as a window.
    const bool same = *handle == HandleToULong(grid);
    GlobalUnlock(medium.hGlobal);
    return same;
}

bool HeaderDataObject::RenderData(const FORMATETC& format, STGMEDIUM& medium, bool)
{
    if (format.cfFormat != HeaderClipboardFormat())
        return false;
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, sizeof(uint32_t)));
    uint32_t* const handle = LockHandleBlock(block.Get());
    if (!handle)
        return false;
    *handle = HandleToULong(m_grid);
    GlobalUnlock(block.Get());
    medium.tymed = TYMED_HGLOBAL;
    // Ownership passes to the medium; on the earlier returns the block is still freed here.
    medium.hGlobal = block.Release();
    return true;
}
