/*
 * Starts from the default DEVMODE and shows it in a SettingsObject, either for the user or for
 * screenshots. ShowSettings waits in a modal sheet, while SaveScreenshots drives a modeless one
 * with messages and must pump the queue itself before each picture.
 */
#include "stand_ins/host/settings_sheet.h"

#include "foundation/windows/gdi.h"
#include "resources/frame/ids.h"
#include "stand_ins/host/settings_object.h"

#include <gdiplus.h>

namespace
{

constexpr CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

DrvDevmode DefaultDevmode(const DriverLibrary& driver)
{
    DrvDevmode devmode = {};
    driver.GetDefDM(nullptr, kDefaultDeviceName, &devmode.publicPart);
    return devmode;
}

void SaveWindow(HWND window, const std::filesystem::path& file)
{
    // Nothing else runs a message loop for the modeless sheet, so pending paints are handled here
    // first.
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);

    RECT client;
    GetClientRect(window, &client);
    const ClientDc source(window);
    const UniqueBitmap pixels(CreateCompatibleBitmap(source.Get(), client.right, client.bottom));
    {
        // The block ends the selection before GDI+ gets the bitmap, which must not be selected
        // into a device context then.
        const UniqueDc copy(CreateCompatibleDC(source.Get()));
        const ScopedSelect selection(copy.Get(), pixels.Get());
        BitBlt(copy.Get(), 0, 0, client.right, client.bottom, source.Get(), 0, 0, SRCCOPY);
    }
    if (Gdiplus::Bitmap(pixels.Get(), nullptr).Save(file.c_str(), &kPngEncoder, nullptr) != Gdiplus::Ok)
        throw std::runtime_error("a screenshot could not be saved");
}

} // namespace

DrvDevmode ShowSettings(const DriverLibrary& driver)
{
    const DrvDevmode defaults = DefaultDevmode(driver);
    const SettingsObject object(driver, defaults);
    // Returns only when the sheet is closed, so Applied is final on the next line.
    object.ShowSheet(PSH_DEFAULT);
    return object.Applied().value_or(defaults);
}

void SaveScreenshots(const DriverLibrary& driver, bool advancedMode, const std::filesystem::path& folder)
{
    const Gdiplus::GdiplusStartupInput input;
    UniqueResource<ULONG_PTR, Gdiplus::GdiplusShutdown> gdiPlus;
    Gdiplus::GdiplusStartup(gdiPlus.Put(), &input, nullptr);
    std::filesystem::create_directories(folder);

    DrvDevmode devmode = DefaultDevmode(driver);
    devmode.privatePart.advancedMode = advancedMode;
    const SettingsObject object(driver, devmode);
    // A modeless sheet's result is its window. Declared after the object, it is destroyed first,
    // while the pages' owner still exists.
    const UniqueResource<HWND, DestroyWindow> sheet(reinterpret_cast<HWND>(object.ShowSheet(PSH_MODELESS)));

    // The Down key leaves the last page where it is.
    const HWND frame = PropSheet_GetCurrentPageHwnd(sheet.Get());
    int number = 0;
    // Each test compares the page saved last with the one shown now and remembers the latter. The
    // null start lets the first page through; when Down changes nothing, both are equal and the
    // loop ends.
    for (HWND saved = nullptr; std::exchange(saved, ShownPageOf(frame)) != ShownPageOf(frame);)
    {
        SaveWindow(sheet.Get(),
                   folder / ((advancedMode ? "advanced_" : "simple_") + std::to_string(++number) + ".png"));
        SendDlgItemMessageW(frame, IDC_FRAME_LIST, WM_KEYDOWN, VK_DOWN, 0);
    }
    PropSheet_SetCurSel(sheet.Get(), nullptr, 1);
    SaveWindow(sheet.Get(), folder / "about.png");

    // SendMessageW returns after the sheet has handled OK, so the result can be checked at once.
    SendMessageW(sheet.Get(), WM_COMMAND, IDOK, 0);
    if (!object.Applied())
        throw std::runtime_error("the settings were not applied");
}
