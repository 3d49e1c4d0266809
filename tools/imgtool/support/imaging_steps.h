// The start-up of a program that uses the imaging library with all its formats: imgtool, and the library's tests.
#pragma once

#include "codecs/startup.h"
#include "foundation/startup.h"
#include "imaging/formats/standard/startup.h"
#include "imaging/formats/tiff/startup.h"
#include "imaging/startup.h"

inline constexpr LifetimeStep kImagingProgramSteps[] = {
    kAllocatorStep,          kResultRegistryStep,     kImgLibStep,
    kStdFormatsStep,         kTiffFormatsStep,        kCodecsFacilityStep,
    kFormatBaseFacilityStep, kFormatTiffFacilityStep, kImagesCoreFacilitiesStep,
};
