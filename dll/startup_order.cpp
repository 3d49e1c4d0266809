#include "dll/startup_order.h"

#include "foundation/startup.h"

std::span<const LifetimeStep> StartupOrder()
{
    static constexpr LifetimeStep kSteps[] = {
        kAllocatorStep,
        kResultRegistryStep,
    };
    return kSteps;
}
