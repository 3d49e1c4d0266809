// profile_tool IN.ppr OUT.ppr: loads a profile file and saves it again, for the tests that compare with qpdf.
#include "driver/settings/profiles.h"
#include "foundation/startup.h"

int wmain(int count, wchar_t** arguments)
{
    static constexpr LifetimeStep kSteps[] = {kAllocatorStep, kResultRegistryStep};
    const ScopedLifetime lifetime(kSteps);
    ProfileRecord record;
    return count == 3 && LoadProfileFile(record, arguments[1]) && SaveProfileFile(record, arguments[2]) ? 0 : 1;
}
