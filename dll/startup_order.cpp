#include "dll/startup_order.h"

#include "codecs/startup.h"
#include "foundation/startup.h"
#include "ui/startup.h"

std::span<const LifetimeStep> StartupOrder()
{
    static constexpr LifetimeStep kSteps[] = {
        kWindowClassesStep,
        kAllocatorStep,
        kResultRegistryStep,
        kCodecsFacilityStep,
    };
    return kSteps;
}
