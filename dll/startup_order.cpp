/*
 * Lists the start-up steps in one static table, so the returned span stays valid. The result
 * registry precedes the codecs step, which registers a facility when it starts and unregisters it
 * when it stops.
 */
#include "dll/startup_order.h"

#include "codecs/startup.h"
#include "foundation/startup.h"
#include "imaging/formats/standard/startup.h"
#include "imaging/formats/tiff/startup.h"
#include "imaging/startup.h"
#include "pdf/startup.h"
#include "ui/startup.h"

std::span<const LifetimeStep> StartupOrder()
{
    static constexpr LifetimeStep kSteps[] = {
        kWindowClassesStep,      kAllocatorStep,
        kResultRegistryStep,     kImgLibStep,
        kStdFormatsStep,         kTiffFormatsStep,
        kCodecsFacilityStep,     kFormatBaseFacilityStep,
        kFormatTiffFacilityStep, kImagesCoreFacilitiesStep,
        kPdfFacilityStep,
    };
    return kSteps;
}
