// The adapter that puts a standard container on the library's allocator. It throws std::bad_alloc when memory runs out.
#pragma once

#include "foundation/memory/allocator.h"

#include <new>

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
