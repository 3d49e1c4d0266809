// The tab of a property page in the caller's property sheet.
#pragma once

#include "ui/window/window.h"

inline CWindow TabControlOf(CWindow page)
{
    return reinterpret_cast<HWND>(page.Parent().Send(PSM_GETTABCONTROL));
}

inline int TabIndexOf(CWindow page)
{
    return static_cast<int>(page.Parent().Send(PSM_HWNDTOINDEX, page));
}

inline void SetTabText(CWindow sheet, int index, const wchar_t* text)
{
    const TCITEMW item = {.mask = TCIF_TEXT, .pszText = const_cast<wchar_t*>(text)};
    CWindow(reinterpret_cast<HWND>(sheet.Send(PSM_GETTABCONTROL))).Send(TCM_SETITEMW, index, &item);
}
