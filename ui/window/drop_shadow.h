// The shadow of popup windows.
#pragma once

#include "foundation/windows/win32.h"

// The class style when the user wants shadows. Windows 2000 knows neither the setting nor the style, and gets 0.
inline UINT DropShadowStyle()
{
    BOOL wanted = FALSE;
    SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &wanted, 0);
    return wanted ? CS_DROPSHADOW : 0;
}
