// The allocator over malloc, so that the sanitizer watches every block.

#include "foundation/memory/allocator.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

// As in a crowded 32-bit process, where the code must cope with a refusal.
constexpr size_t kLargestBlock = 128 * 1024 * 1024;

} // namespace

void* MemAlloc(size_t size, MemKind)
{
    return size == 0 || size > kLargestBlock ? nullptr : std::calloc(size, 1);
}

// Always moves, which shows up a pointer that was kept across it.
void* MemRealloc(void* block, size_t size, MemKind)
{
    void* moved = MemAlloc(block ? std::max<size_t>(size, 1) : size);
    if (moved && block)
    {
        std::memcpy(moved, block, std::min(size, malloc_usable_size(block)));
        MemFree(block);
    }
    return moved;
}

void MemFree(void* block)
{
    std::free(block);
}

void MemCompact() {}
void AllocatorStartup() {}
void MemShutdown() {}
