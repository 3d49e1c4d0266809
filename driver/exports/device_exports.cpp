#include "driver/devmode/capabilities.h"
#include "driver/devmode/conversion.h"
#include "driver/devmode/paper_size.h"
#include "driver/devmode/validation.h"
#include "driver/exports/driver_api.h"
#include "driver/job/calling_application.h"

namespace
{

constexpr int32_t kNotConverted = -1;

// The rendering module's field is one character shorter than ours.
constexpr size_t kCallerPathSize = DrvPrivateDevmode::kNameSize - 1;

DrvDevmode& WholeDevmode(DEVMODEW* output)
{
    return *reinterpret_cast<DrvDevmode*>(output);
}

} // namespace

int32_t __stdcall DAPI_2k_DrvDeviceCapabilities(HANDLE printer, const wchar_t* deviceName, uint16_t capability,
                                                void* answer, const DEVMODEW* devmode)
{
    return CatchAll(kUnsupportedCapability,
                    [&] { return QueryDeviceCaps(printer, deviceName, capability, answer, devmode); });
}

void __stdcall DAPI_2k_GetDefDM(HANDLE printer, const wchar_t* printerName, DEVMODEW* output)
{
    if (output)
        WholeDevmode(output) = CatchAll(kDevmodeTemplate, [&] { return BuildDefaultDevmode(printer, printerName); });
}

BOOL __stdcall DAPI_2k_ValidateSetDrvDM(HANDLE printer, const wchar_t* printerName, const DEVMODEW* input,
                                        DEVMODEW* output)
{
    if (!output)
        return FALSE;
    DrvDevmode validated = kDevmodeTemplate;
    const MergeResult result =
        CatchAll(MergeResult::Ok, [&] { return ValidateDevmode(printer, printerName, input, validated); });
    WholeDevmode(output) = validated;
    return result == MergeResult::InvalidOrientation;
}

int32_t __stdcall DAPI_2k_ConvertDevmode(const DEVMODEW* source, DEVMODEW* destination)
{
    return source && destination ? ConvertDevmode(*source, *destination).value_or(kNotConverted) : kNotConverted;
}

void __stdcall DAPI_2k_GetPageSize(const DEVMODEW* devmode, int32_t* width, int32_t* height, BOOL inDots)
{
    const PageUnit unit = inDots ? PageUnit::Dot : PageUnit::TenthMillimetre;
    const SIZE size = devmode ? CatchAll(SIZE{}, [&] { return GetPageSize(*devmode, unit); }) : SIZE{};
    if (width)
        *width = size.cx;
    if (height)
        *height = size.cy;
}

uint32_t __stdcall DAPI_2k_FillCallApp(DEVMODEW* output)
{
    return output ? GetCallerModuleName({WholeDevmode(output).privatePart.applicationName, kCallerPathSize}) : 0;
}
