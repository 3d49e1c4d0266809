// Makes a profile a printer's default, by giving the spooler a DEVMODE that names it.
#pragma once

#include "driver/settings/profiles.h"

#include <winspool.h>

// Tests put their own calls here: Wine keeps one DEVMODE where Windows keeps the printer's and the user's.
struct PrinterDefaultsApi
{
    decltype(&GetPrinterW) getPrinter = GetPrinterW;
    decltype(&DocumentPropertiesW) documentProperties = DocumentPropertiesW;
    decltype(&SetPrinterW) setPrinter = SetPrinterW;
};

// Sets the user's default and, unless `forUser`, the printer's own. Does nothing when the printer has no DEVMODE.
void ApplyProfileToPrinter(const ProfileRecord& record, HANDLE printer, const wchar_t* printerName, bool forUser,
                           const PrinterDefaultsApi& api = {});

void ApplyProfileToNamedPrinter(const ProfileRecord& record, const wchar_t* printerName, bool forUser);
