// The printing system's common property sheet as the caller, set up as the spooler does it: its top level adds the
// driver's function, which adds both pages and hands the sheet's callback to the settings object.
#include "resources/paper/ids.h"
#include "tests/support/sheet/sheet.h"

#include <compstui.h>

namespace
{

// MinGW declares PFNPROPSHEETUI without the standard calling convention in which the sheet calls it.
using SheetFunction = LONG CALLBACK(PROPSHEETUI_INFO* info, LPARAM parameter);
using ShowCommonSheet = LONG WINAPI(HWND owner, SheetFunction* function, LPARAM parameter, DWORD* result);

// Stands between the settings object and the sheet's callback, and notes the calls. Wine's sheet answers
// CPSFUNC_SET_RESULT as not supported, so the result is checked here rather than where the sheet would pass it on.
struct OwnerRelay
{
    static LONG_PTR CALLBACK Call(HANDLE owner, UINT function, LPARAM first, LPARAM second)
    {
        OwnerRelay& relay = *static_cast<OwnerRelay*>(owner);
        relay.calls.push_back({function, first, second});
        return relay.callback(relay.sheet, function, first, second);
    }

    HANDLE sheet = nullptr;
    PFNCOMPROPSHEET callback = nullptr;
    std::vector<std::tuple<UINT, LPARAM, LPARAM>> calls;
};

struct Driver
{
    DrvUiInterface* object;
    OwnerRelay relay;
};

LONG CALLBACK OnDriverLevel(PROPSHEETUI_INFO* info, LPARAM)
{
    if (info->Reason != PROPSHEETUI_REASON_INIT)
        return 1;
    Driver& driver = *reinterpret_cast<Driver*>(info->lParamInit);
    DrvUiInterface& object = *driver.object;
    for (uint32_t page = 0; page < object.pageCount; ++page)
    {
        const LONG_PTR added = info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_HPROPSHEETPAGE,
                                                     reinterpret_cast<LPARAM>(object.pages[page]), 0);
        if (added <= 0)
            return -1;
        // The sheet knows a page by the handle that it gave out.
        object.resultPages[page] = reinterpret_cast<HPROPSHEETPAGE>(added);
    }
    driver.relay.sheet = info->hComPropSheet;
    driver.relay.callback = info->pfnComPropSheet;
    object.owner = {&driver.relay, OwnerRelay::Call};
    return 1;
}

LONG CALLBACK OnTopLevel(PROPSHEETUI_INFO* info, LPARAM parameter)
{
    if (info->Reason == PROPSHEETUI_REASON_INIT)
    {
        const LONG_PTR added = info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PFNPROPSHEETUIW,
                                                     reinterpret_cast<LPARAM>(OnDriverLevel), info->lParamInit);
        return added > 0 ? 1 : -1;
    }
    if (info->Reason == PROPSHEETUI_REASON_GET_INFO_HEADER)
        reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(parameter)->pTitle = const_cast<wchar_t*>(L"Preferences");
    return 1;
}

} // namespace

TEST_CASE("the pages work in the printing system's common property sheet")
{
    const test::CleanRegistry registry;
    const UniqueModule library(LoadLibraryW(L"compstui.dll"));
    auto* const showSheet = FindExport<ShowCommonSheet>(library.Get(), "CommonPropertySheetUIW");
    REQUIRE(static_cast<bool>(showSheet));

    Driver driver{DRVUI_Init(0, 0, nullptr, &kDevmodeTemplate.publicPart)};
    REQUIRE(driver.object);
    const CDrvUiObject& object = *static_cast<CDrvUiObject*>(driver.object);
    {
        const test::ModalDialogs answers{[&object](CWindow sheet) {
            test::Check(object.Sheet().CurrentPage()->Item(IDC_PAPER_MIRROR_X));
            test::PressButton(sheet, IDOK);
        }};
        DWORD result = 0;
        CHECK(showSheet(nullptr, OnTopLevel, reinterpret_cast<LPARAM>(&driver), &result) == CPSUI_OK);
    }
    CHECK(test::StoredProfile().GetBool(L"Paper.MirrorX"));
    const std::tuple<UINT, LPARAM, LPARAM> resultSet = {CPSFUNC_SET_RESULT,
                                                        reinterpret_cast<LPARAM>(object.resultPages[0]), CPSUI_OK};
    CHECK(driver.relay.calls == std::vector{resultSet});
    DRVUI_Free(driver.object);
}
