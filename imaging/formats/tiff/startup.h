// The start-up steps of the TIFF plug-in.
#pragma once

#include "foundation/lifetime.h"
#include "imaging/formats/tiff/results.h"
#include "imaging/formats/tiff/tiff_formats.h"

// Follows kStdFormatsStep; kImgLibStep drops the formats again.
inline constexpr LifetimeStep kTiffFormatsStep{TiffFormats_RegisterAtLoad, nullptr};
inline constexpr LifetimeStep kFormatTiffFacilityStep{FormatTiff_RegisterFacility, FormatTiff_UnregisterFacility};
