// A printer of the real spooler, for as long as a test needs it.
#pragma once

#include "driver/devmode/layout.h"
#include "driver/spooler.h"
#include "foundation/windows/handles.h"
#include "tests/support/test.h"

namespace test
{

class SpoolerPrinter : public UniqueResource<HANDLE, ClosePrinter>
{
public:
    explicit SpoolerPrinter(std::wstring name)
    {
        wchar_t module[] = L"C:\\windows\\system32\\wineps.drv";
        DRIVER_INFO_2W driver = {3, name.data(), nullptr, module, module, module};
        const BOOL added = AddPrinterDriverExW(nullptr, 2, MutableBytesOf(driver).data(),
                                               APD_COPY_ALL_FILES | APD_COPY_FROM_DIRECTORY);
        REQUIRE_MESSAGE(added, GetLastError());

        wchar_t port[] = L"LPT1:";
        wchar_t processor[] = L"WinPrint";
        wchar_t datatype[] = L"RAW";
        DEVMODEW devmode = kDevmodeTemplate.publicPart;
        devmode.dmDriverExtra = 0;
        PRINTER_INFO_2W info = {.pPrinterName = name.data(),
                                .pPortName = port,
                                .pDriverName = name.data(),
                                .pDevMode = &devmode,
                                .pPrintProcessor = processor,
                                .pDatatype = datatype};
        Reset(AddPrinterW(nullptr, 2, MutableBytesOf(info).data()));
        REQUIRE_MESSAGE(Get(), GetLastError());
    }

    ~SpoolerPrinter() { DeletePrinter(Get()); }
};

} // namespace test
