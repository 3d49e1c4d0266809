// What the grid tells its parent, and its editors tell the grid, with WM_NOTIFY.
#pragma once

#include "foundation/windows/win32.h"

#include <cstdint>

inline constexpr UINT LCN_SELCHANGED = -1501U;
inline constexpr UINT LCN_CLICK = -1502U;
inline constexpr UINT LCN_RCLICK = -1503U; // off the rows it has emptied the selection, without LCN_SELCHANGED
inline constexpr UINT LCN_DBLCLK = -1504U;
inline constexpr UINT LCN_ENDEDIT = -1505U;      // from an editor to the grid, with an NMLISTEDIT
inline constexpr UINT LCN_VALUECHANGED = -1506U; // also after an edit that left the text as it was
inline constexpr UINT LCN_LINKCLICK = -1507U;

struct NMLISTCTRL
{
    NMHDR hdr;
    int32_t row;    // or kNoRow
    int32_t column; // a column id; 0 when there is none
    uint32_t reserved[2];
};

struct NMLISTEDIT
{
    NMHDR hdr;
    int32_t row;
    int32_t column; // a display column
    uint16_t key;   // VK_TAB, VK_RETURN, VK_ESCAPE, or 0 when the focus went elsewhere
    const wchar_t* text;
};
