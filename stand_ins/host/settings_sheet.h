// Shows the library's two pages in a property sheet, as the driver's printer-interface module would.
#pragma once

#include "stand_ins/host/driver_library.h"

#include <filesystem>

// Both throw std::runtime_error when the library makes no pages.

// The DEVMODE as the user left it, or the default one when the sheet was cancelled.
DrvDevmode ShowSettings(const DriverLibrary& driver);

// Visits each listed page of one mode, and About, saves a PNG of each, and presses OK.
void SaveScreenshots(const DriverLibrary& driver, bool advancedMode, const std::filesystem::path& folder);
