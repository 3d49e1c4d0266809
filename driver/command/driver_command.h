// Installs a profile, or makes one a printer's default, from a command line. Nothing is reported.
#pragma once

#include "foundation/windows/win32.h"

void RunDriverUiCommand(const char* commandLine);

// The entry for rundll32, which uses only the command line.
extern "C" void __stdcall DUI30_Command(HWND window, HINSTANCE instance, const char* commandLine, int show);
