// The start-up steps of the codecs. They follow the foundation's.
#pragma once

#include "foundation/lifetime.h"
#include "foundation/result_registry.h"

inline constexpr LifetimeStep kCodecsFacilityStep{
    [] { RegisterResultFacility(Facility::Codecs, {}, "Codecs"); },
    [] { UnregisterResultFacility(Facility::Codecs); },
};
