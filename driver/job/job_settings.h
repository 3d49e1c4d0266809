// The settings that go into a job file for the receiver.
#pragma once

#include "driver/devmode/layout.h"
#include "foundation/streams/mem_stream.h"

// Creates `stream` and fills it, as a profile file, with the printer's profile that the DEVMODE names.
ResultCode SaveJobSettings(const wchar_t* printerName, const DrvDevmode& devmode, CMemStream& stream);
