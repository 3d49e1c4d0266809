/*
 * Gives one reference to a loaded module back through FreeLibrary.
 */
#include "foundation/system/library.h"

#include "foundation/windows/win32.h"

void ReleaseLibrary(void* module)
{
    FreeLibrary(static_cast<HMODULE>(module));
}
