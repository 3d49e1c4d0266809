// The settings dialog as the driver's printer-interface module sees it: two exports, and the fields of the object
// that the module reads and writes by their offsets.
#pragma once

#include "driver/devmode/layout.h"

#include <prsht.h>

// As in the common property-sheet UI of the printing system: CPSFUNC_SET_RESULT and CPSUI_OK.
inline constexpr UINT kOwnerSetResult = 9;
inline constexpr LPARAM kOwnerResultOk = 1;

#pragma pack(push, 2)
struct SheetOwner
{
    HANDLE handle;
    LONG_PTR(CALLBACK* callback)(HANDLE owner, UINT function, LPARAM first, LPARAM second);
};
#pragma pack(pop)

struct DrvUiInterface
{
    static constexpr uint32_t kPageCount = 2; // "Settings", then "About"
    static constexpr uint32_t kLockModeSwitch = 0x80000000;

    uintptr_t secondArgument;
    uint32_t pageMask; // set by the caller: the pages to hide, and kLockModeSwitch
    uint32_t pageCount;
    HPROPSHEETPAGE pages[kPageCount];
    HPROPSHEETPAGE resultPages[kPageCount]; // the same again, for the owner's callback
    DrvDevmode devmode;
    HANDLE printer;
    uint32_t unused1;
    uintptr_t firstArgument;
    wchar_t shortPrinterName[CCHDEVICENAME];
    uint8_t unused2[530];
    SheetOwner owner; // set by the caller
    uint8_t unused3[22];
};

#ifndef _WIN64
static_assert(offsetof(DrvUiInterface, pageMask) == 4 && offsetof(DrvUiInterface, pages) == 12);
static_assert(offsetof(DrvUiInterface, resultPages) == 20 && offsetof(DrvUiInterface, devmode) == 28);
static_assert(offsetof(DrvUiInterface, printer) == 1328 && offsetof(DrvUiInterface, firstArgument) == 1336);
static_assert(offsetof(DrvUiInterface, shortPrinterName) == 1340 && offsetof(DrvUiInterface, owner) == 1934);
static_assert(offsetof(SheetOwner, callback) == 4 && sizeof(DrvUiInterface) == 1964);
#endif

extern "C"
{
    // The first two arguments are only kept for the caller. Printer and DEVMODE may be null. Null when memory is out.
    DrvUiInterface* __stdcall DRVUI_Init(uintptr_t first, uintptr_t second, HANDLE printer, const DEVMODEW* devmode);

    // After the property sheet is gone. Ignores null.
    void __stdcall DRVUI_Free(DrvUiInterface* object);
}
