/*
 * Lists the lifetime steps of this test program, in static storage so that the returned span stays
 * valid.
 */
#include "codecs/startup.h"
#include "foundation/startup.h"
#include "pdf/startup.h"
#include "tests/support/test.h"

std::span<const LifetimeStep> test::ProgramSteps()
{
    static constexpr LifetimeStep kSteps[] = {kAllocatorStep, kResultRegistryStep, kCodecsFacilityStep,
                                              kPdfFacilityStep};
    return kSteps;
}
