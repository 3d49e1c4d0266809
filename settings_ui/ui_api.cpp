/*
 * Builds the settings object in steps, each tried only if the one before worked, and hands its
 * ownership to the caller, who gives it back through DRVUI_Free.
 */
#include "settings_ui/ui_api.h"

#include "settings_ui/drv_ui_object.h"

DrvUiInterface* __stdcall DRVUI_Init(uintptr_t first, uintptr_t second, HANDLE printer, const DEVMODEW* devmode)
{
    return CatchAll(static_cast<DrvUiInterface*>(nullptr), [&]() -> DrvUiInterface* {
        Owned<CDrvUiObject> object = MakeOwned<CDrvUiObject>(first, second, printer);
        return object && object->LoadSettings(devmode) && object->CreateUiPages() ? object.release() : nullptr;
    });
}

void __stdcall DRVUI_Free(DrvUiInterface* object)
{
    delete static_cast<CDrvUiObject*>(object);
}
