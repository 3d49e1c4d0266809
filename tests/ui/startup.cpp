/*
 * Supplies the list of start-up steps that test::ProgramSteps hands out as a span.
 */
#include "codecs/startup.h"
#include "foundation/startup.h"
#include "imaging/formats/standard/startup.h"
#include "imaging/formats/tiff/startup.h"
#include "imaging/startup.h"
#include "tests/support/test.h"
#include "ui/startup.h"

std::span<const LifetimeStep> test::ProgramSteps()
{
    // Static, because the span only refers to the array, which must outlive the call.
    static constexpr LifetimeStep kSteps[] = {
        kWindowClassesStep,      kAllocatorStep,
        kResultRegistryStep,     kImgLibStep,
        kStdFormatsStep,         kTiffFormatsStep,
        kCodecsFacilityStep,     kFormatBaseFacilityStep,
        kFormatTiffFacilityStep, kImagesCoreFacilitiesStep,
    };
    return kSteps;
}
