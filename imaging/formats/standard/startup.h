// The start-up steps of the standard-formats plug-in.
#pragma once

#include "foundation/lifetime.h"
#include "imaging/formats/standard/results.h"
#include "imaging/formats/standard/std_formats.h"

// Follows kImgLibStep, which also drops the formats again.
inline constexpr LifetimeStep kStdFormatsStep{StdFormats_RegisterAtLoad, nullptr};
inline constexpr LifetimeStep kFormatBaseFacilityStep{FormatBase_RegisterFacility, FormatBase_UnregisterFacility};
