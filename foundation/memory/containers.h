// Standard containers on the library's allocator. They throw std::bad_alloc, which the module that uses them turns
// into its own result with CatchOutOfMemory. Plain data whose size comes from outside belongs in a CArray instead.
#pragma once

#include "foundation/memory/allocator.h"

#include <new>
#include <vector>

template <typename T>
struct MemAllocator
{
    using value_type = T;

    MemAllocator() = default;

    template <typename Other>
    MemAllocator(const MemAllocator<Other>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        static_assert(alignof(T) <= alignof(uint64_t));
        void* block = count <= UINT32_MAX / sizeof(T) ? MemAlloc(count ? count * sizeof(T) : 1) : nullptr;
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, size_t) noexcept { MemFree(block); }

    template <typename Other>
    bool operator==(const MemAllocator<Other>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using Vector = std::vector<T, MemAllocator<T>>;
