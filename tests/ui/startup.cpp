#include "foundation/startup.h"
#include "tests/support/test.h"
#include "ui/startup.h"

std::span<const LifetimeStep> test::ProgramSteps()
{
    static constexpr LifetimeStep kSteps[] = {kWindowClassesStep, kAllocatorStep, kResultRegistryStep};
    return kSteps;
}
