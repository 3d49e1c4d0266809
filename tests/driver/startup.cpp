#include "foundation/startup.h"
#include "tests/support/test.h"

std::span<const LifetimeStep> test::ProgramSteps()
{
    static constexpr LifetimeStep kSteps[] = {kAllocatorStep, kResultRegistryStep};
    return kSteps;
}
