// The library's settings object, as the driver's printer-interface module holds it while its sheet is up.
#pragma once

#include "stand_ins/host/driver_library.h"

#include <memory>
#include <optional>

class SettingsObject
{
public:
    // Throws std::runtime_error when the library makes no pages.
    SettingsObject(const DriverLibrary& driver, const DrvDevmode& devmode);
    SettingsObject(const SettingsObject&) = delete;
    SettingsObject& operator=(const SettingsObject&) = delete;
    ~SettingsObject();

    // PropertySheetW's answer: the window of a modeless sheet, else how the user closed it.
    INT_PTR ShowSheet(DWORD flags) const;

    // The DEVMODE of the last OK or Apply.
    const std::optional<DrvDevmode>& Applied() const { return m_applied; }

private:
    static LONG_PTR CALLBACK OnOwnerCall(HANDLE owner, UINT function, LPARAM, LPARAM result);

    std::unique_ptr<DrvUiInterface, decltype(&DRVUI_Free)> m_object;
    std::optional<DrvDevmode> m_applied;
};

// The settings page that the frame shows now.
HWND ShownPageOf(HWND frame);
