// The start-up step of the PDF object library.
#pragma once

#include "foundation/lifetime.h"
#include "pdf/results.h"

inline constexpr LifetimeStep kPdfFacilityStep{RegisterPdfFacility, UnregisterPdfFacility};
