// Standard containers on the library's allocator. They throw std::bad_alloc, which the module that uses them turns
// into its own result with CatchOutOfMemory. Plain data whose size comes from outside belongs in a CArray instead.
#pragma once

#include "foundation/memory/mem_allocator.h"

#include <vector>

template <typename T>
using Vector = std::vector<T, MemAllocator<T>>;
