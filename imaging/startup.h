// The imaging library's start-up steps. The plug-ins register their formats right after kImgLibStep.
#pragma once

#include "foundation/lifetime.h"
#include "imaging/registry/img_lib.h"

inline constexpr LifetimeStep kImgLibStep{[] { ImgLib_Construct(ImgLib()); }, [] { ImgLib_Destroy(ImgLib()); }};
inline constexpr LifetimeStep kImagesCoreFacilitiesStep{ImagesCore_RegisterFacilities, ImagesCore_UnregisterFacilities};
