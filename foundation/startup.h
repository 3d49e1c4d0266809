// The foundation's start-up steps. They come first in every list, in this order.
#pragma once

#include "foundation/lifetime.h"
#include "foundation/memory/allocator.h"
#include "foundation/result_registry.h"

inline constexpr LifetimeStep kAllocatorStep{AllocatorStartup, MemShutdown};
inline constexpr LifetimeStep kResultRegistryStep{ResultRegistryStartup, ResultRegistryShutdown};
