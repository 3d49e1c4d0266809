// Which paper a DEVMODE means, and how large it is. Sizes ignore the orientation.
#pragma once

#include "driver/devmode/layout.h"
#include "driver/settings/paper_forms.h"

// The index of one of the profile's forms, or kUserSizeFormIndex. Paper that is not known counts as Letter.
uint32_t FindFormIndexForPaper(ParamRef profile, DWORD fields, uint16_t paperCode, std::wstring_view formName);
uint32_t GetFormIndexFromDevmode(ParamRef profile, const DEVMODEW* devmode);

// In tenths of a millimetre.
SIZE GetPaperSizeForDevmode(ParamRef profile, const DEVMODEW* devmode, const DrvPrivateDevmode& privatePart);

enum class PageUnit
{
    TenthMillimetre,
    Dot,
};

// Loads the profile that the DEVMODE names, for the device that it names.
SIZE GetPageSize(const DEVMODEW& devmode, PageUnit unit);
