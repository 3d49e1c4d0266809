// Loaded libraries, for code that does not see the Windows headers.
#pragma once

// Takes an HMODULE.
void ReleaseLibrary(void* module);
