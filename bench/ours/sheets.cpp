// Opening the settings sheet, and an empty one.
#include "bench/worker.h"
#include "stand_ins/host/driver_library.h"

#include <ole2.h>

namespace
{

using Sheet = UniqueResource<HWND, DestroyWindow>;

Sheet ShowAndPaint(HPROPSHEETPAGE* pages, UINT count)
{
    PROPSHEETHEADERW header = {.dwSize = sizeof header, .dwFlags = PSH_MODELESS};
    header.pszCaption = L"Benchmark";
    header.nPages = count;
    header.phpage = pages;
    Sheet sheet(reinterpret_cast<HWND>(PropertySheetW(&header)));
    Require(IsWindowVisible(PropSheet_GetCurrentPageHwnd(sheet.Get())), "no page is shown");
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
    RedrawWindow(sheet.Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    return sheet;
}

double OpenSettings(const Request&)
{
    static const DriverLibrary driver;
    static const HRESULT ole = OleInitialize(nullptr);
    Require(SUCCEEDED(ole), "OLE could not be started");
    DrvDevmode devmode = {};
    driver.GetDefDM(nullptr, kDefaultDeviceName, &devmode.publicPart);

    std::unique_ptr<DrvUiInterface, decltype(&DRVUI_Free)> settings(nullptr, driver.FreeUi);
    Sheet sheet;
    return Measure([&] {
        settings.reset(driver.InitUi(0, 0, nullptr, &devmode.publicPart));
        Require(settings != nullptr, "the library made no settings pages");
        sheet = ShowAndPaint(settings->pages, settings->pageCount);
    });
}

double OpenEmptySheet(const Request&)
{
    struct alignas(DWORD)
    {
        DLGTEMPLATE dialog{.style = WS_CHILD | WS_CAPTION, .cx = PROP_LG_CXDLG, .cy = PROP_LG_CYDLG};
        WORD menuClassAndTitle[3] = {};
    } const empty;
    PROPSHEETPAGEW description = {.dwSize = sizeof description, .dwFlags = PSP_DLGINDIRECT};
    description.pResource = &empty.dialog;
    description.pfnDlgProc = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };

    Sheet sheet;
    return Measure([&] {
        HPROPSHEETPAGE page = CreatePropertySheetPageW(&description);
        sheet = ShowAndPaint(&page, 1);
    });
}

const Works kWorks{{"settings-sheet", OpenSettings}, {"empty-sheet", OpenEmptySheet}};

} // namespace
