// The library as the driver's modules see it: loaded at run time, and known only by the names of its exports.
#pragma once

#include "driver/exports/driver_api.h"
#include "foundation/windows/handles.h"
#include "settings_ui/ui_api.h"

#include <stdexcept>
#include <string>

// Making one throws std::runtime_error when the library or an export is missing.
class DriverLibrary
{
    // Runs while the members are initialised, so a throw here means that no DriverLibrary comes
    // into being. One that exists has a pointer for each export, and callers need no null checks.
    template <typename Function>
    Function* Require(const std::string& name) const
    {
        Function* function = FindExport<Function>(m_module.Get(), name.c_str());
        // The module handle tells the two failures apart.
        if (!function)
            throw std::runtime_error(m_module ? "the library lacks " + name : "the library could not be loaded");
        return function;
    }

    // Before the exports, which are initialised from it.
    UniqueModule m_module{LoadLibraryW(L"quillet_ui.dll")};

public:
// DRIVER_EXPORT(StartJob) declares a member StartJob, typed after the declaration of
// DAPI_2k_StartJob and looked up as "DAPI_2k_StartJob". The type comes from the header alone;
// nothing compares it with the loaded library at run time, so header and library must agree.
#define DRIVER_EXPORT(name) decltype(DAPI_2k_##name)* const name = Require<decltype(DAPI_2k_##name)>("DAPI_2k_" #name)
    DRIVER_EXPORT(DrvDeviceCapabilities);
    DRIVER_EXPORT(GetDefDM);
    DRIVER_EXPORT(ValidateSetDrvDM);
    DRIVER_EXPORT(ConvertDevmode);
    DRIVER_EXPORT(GetPageSize);
    DRIVER_EXPORT(FillCallApp);
    DRIVER_EXPORT(StartDrv);
    DRIVER_EXPORT(FinishDrv);
    DRIVER_EXPORT(StartJob);
    DRIVER_EXPORT(EndJob);
    DRIVER_EXPORT(StartPage);
    DRIVER_EXPORT(FinishPage);
    DRIVER_EXPORT(Escape);
    DRIVER_EXPORT(Job_AddXLate);
    DRIVER_EXPORT(Job_AddXLateEx);
    DRIVER_EXPORT(Job_AddXForm);
    DRIVER_EXPORT(Job_AddLineAttrs);
    DRIVER_EXPORT(Job_AddColorAdjust);
    DRIVER_EXPORT(Job_AddPath);
    DRIVER_EXPORT(Job_AddBrush);
    DRIVER_EXPORT(Job_AddSurf);
    DRIVER_EXPORT(Job_AddFont);
    DRIVER_EXPORT(Job_AddStr);
    DRIVER_EXPORT(Job_OperLineTo);
    DRIVER_EXPORT(Job_OperFillPath);
    DRIVER_EXPORT(Job_OperStrokeFillPath);
    DRIVER_EXPORT(Job_OperStrokePath);
    DRIVER_EXPORT(Job_OperGFill);
    DRIVER_EXPORT(Job_OperText);
    DRIVER_EXPORT(Job_OperBitBlt);
    DRIVER_EXPORT(Job_OperStretchBlt);
    DRIVER_EXPORT(Job_OperTBlt);
    DRIVER_EXPORT(Job_OperCopyBits);
    DRIVER_EXPORT(Job_OperPlgBlt);
    DRIVER_EXPORT(Job_OperAlphaBlend);
#undef DRIVER_EXPORT

    // These two have no DAPI_2k_ prefix, so the macro cannot declare them. Like the others, they
    // may be called only while the library stays loaded.
    decltype(DRVUI_Init)* const InitUi = Require<decltype(DRVUI_Init)>("DRVUI_Init");
    decltype(DRVUI_Free)* const FreeUi = Require<decltype(DRVUI_Free)>("DRVUI_Free");
};
