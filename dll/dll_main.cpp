#include "dll/startup_order.h"
#include "foundation/result.h"
#include "foundation/windows/win32.h"

// The C++ run time keeps a reserve for exceptions thrown when memory is out. Linked statically, it is made anew at
// every load and would be lost at every unload.
namespace __gnu_cxx
{
void __freeres();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processIsEnding)
{
    return CatchAll(FALSE, [&] {
        if (reason == DLL_PROCESS_ATTACH)
            StartSteps(StartupOrder());

        // In an ending process the other threads were stopped wherever they stood, perhaps inside one of our locks,
        // and the system takes everything back anyway.
        if (reason == DLL_PROCESS_DETACH && !processIsEnding)
        {
            StopSteps(StartupOrder());
            __gnu_cxx::__freeres();
        }
        return TRUE;
    });
}
