#include "dll/startup_order.h"

#include "codecs/startup.h"
#include "foundation/startup.h"

std::span<const LifetimeStep> StartupOrder()
{
    static constexpr LifetimeStep kSteps[] = {
        kAllocatorStep,
        kResultRegistryStep,
        kCodecsFacilityStep,
    };
    return kSteps;
}
