// The driver's printer-interface module loads the library, shows its pages and frees it again, many times over in one
// process. Nothing may stay behind: no memory, no handles, no GDI objects and no windows.
#include "foundation/windows/modules.h"
#include "resources/frame/ids.h"
#include "stand_ins/host/settings_object.h"
#include "tests/driver/settings_support.h"
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/input.h"

namespace
{

constexpr int kRounds = 50;
constexpr int kWarmUpRounds = 5;
// A round's allocations come back to the heap, but the heap need not give back every page of them.
constexpr SIZE_T kPrivateBytesSlack = 1024 * 1024;
// The 32-bit C++ run time of this compiler makes a semaphore when the library is loaded and never closes it, which
// nothing of ours can reach. The library itself keeps no handle.
#ifdef _WIN64
constexpr DWORD kRunTimeHandlesPerLoad = 0;
#else
constexpr DWORD kRunTimeHandlesPerLoad = 1;
#endif

// Some of Wine's own libraries leave a mutex behind each time they are loaded anew. The driver's modules keep the
// system's libraries loaded, and so does this test.
constexpr const wchar_t* kImportedLibraries[] = {
    L"advapi32.dll", L"comctl32.dll", L"comdlg32.dll", L"crypt32.dll",  L"gdi32.dll",   L"msimg32.dll",
    L"ole32.dll",    L"oleaut32.dll", L"psapi.dll",    L"rpcrt4.dll",   L"shell32.dll", L"shlwapi.dll",
    L"user32.dll",   L"version.dll",  L"wininet.dll",  L"winspool.drv",
};

struct Usage
{
    int gdiObjects;
    int windows;
    DWORD handles;
    SIZE_T privateBytes;
};

// Wine counts neither handles nor private bytes for a process, so both are found here.
DWORD CountHandles()
{
    constexpr uintptr_t kHandleStep = 4;
    constexpr uintptr_t kLastProbed = 0x10000;
    DWORD count = 0;
    for (uintptr_t value = kHandleStep; value <= kLastProbed; value += kHandleStep)
    {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE;
    }
    return count;
}

SIZE_T CountPrivateBytes()
{
    SIZE_T bytes = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const uint8_t* address = nullptr; VirtualQuery(address, &region, sizeof(region)) == sizeof(region);
         address = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize)
    {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += region.RegionSize;
    }
    return bytes;
}

Usage MeasureUsage()
{
    test::PumpMessages();
    return {test::CountGdiObjects(), test::CountTopLevelWindows(), CountHandles(), CountPrivateBytes()};
}

// Loads the library, shows both of its pages in a sheet, walks the list of settings pages to its end, presses OK and
// frees everything again.
void ShowEveryPageOnce()
{
    const DriverLibrary driver;
    DrvDevmode devmode = {};
    driver.GetDefDM(nullptr, kDefaultDeviceName, &devmode.publicPart);
    const SettingsObject object(driver, devmode);
    {
        const UniqueResource<HWND, DestroyWindow> sheet(reinterpret_cast<HWND>(object.ShowSheet(PSH_MODELESS)));
        REQUIRE(sheet);

        // The Down key leaves the last page where it is.
        const HWND frame = PropSheet_GetCurrentPageHwnd(sheet.Get());
        int pages = 0;
        for (HWND shown = nullptr; std::exchange(shown, ShownPageOf(frame)) != ShownPageOf(frame); ++pages)
        {
            SendDlgItemMessageW(frame, IDC_FRAME_LIST, WM_KEYDOWN, VK_DOWN, 0);
            test::PumpMessages();
        }
        CHECK(pages > 1);
        PropSheet_SetCurSel(sheet.Get(), nullptr, 1);
        SendMessageW(sheet.Get(), WM_COMMAND, IDOK, 0);
    }
    test::PumpMessages();
}

} // namespace

TEST_CASE("fifty rounds of load, sheet and unload leave no memory, handles, GDI objects or windows behind")
{
    const test::CleanRegistry registry;
    std::vector<UniqueModule> systemLibraries;
    for (const wchar_t* name : kImportedLibraries)
        systemLibraries.emplace_back(LoadLibraryW(name));
    Usage before{};
    for (int round = 0; round < kRounds; ++round)
    {
        ShowEveryPageOnce();
        if (round + 1 == kWarmUpRounds)
            before = MeasureUsage();
    }
    const Usage after = MeasureUsage();
    REQUIRE((before.gdiObjects > 0 && before.handles > 0 && before.privateBytes > 0));
    CHECK(after.gdiObjects <= before.gdiObjects);
    CHECK(after.windows <= before.windows);
    CHECK(after.handles <= before.handles + kRunTimeHandlesPerLoad * (kRounds - kWarmUpRounds));
    CHECK(after.privateBytes <= before.privateBytes + kPrivateBytesSlack);
}
