// The order in which the modules start when the DLL is attached. They stop in reverse.
#pragma once

#include "foundation/lifetime.h"

std::span<const LifetimeStep> StartupOrder();
