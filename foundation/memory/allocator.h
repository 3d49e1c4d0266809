// The allocator from which every block of the library comes. All memory is handed out zero-filled, and each block
// remembers its kind, so one routine frees any of them.
//
// Blocks of up to 1024 bytes are only 4-aligned: keep over-aligned types and aligned SSE loads away from them.
#pragma once

#include "foundation/flags.h"

#include <cstddef>
#include <cstdint>

enum class MemKind : uint32_t
{
    Unchanged = 0, // MemRealloc only: keep a kind that was asked for, choose an automatic one again
    ProcessHeap = 1,
    LocalHeap = 2,
    Virtual = 3,
    Pool = 4,        // as Automatic when the request is too large for the pool
    Automatic = 255, // pool, process heap or virtual memory, by size

    ForceMove = 0x80000000, // MemRealloc only, added to a kind: do not keep a virtual-memory block in place
};
DEFINE_FLAG_OPERATORS(MemKind)

// C linkage gives these the same symbols in every build, which is how the tests intercept them.
extern "C"
{
    // Null for a size of 0, for an unknown kind and when memory is exhausted.
    [[nodiscard]] void* MemAlloc(size_t size, MemKind kind = MemKind::Automatic);

    // Bytes beyond the old size are zero. Null leaves the old block untouched.
    [[nodiscard]] void* MemRealloc(void* block, size_t size, MemKind kind = MemKind::Unchanged);

    void MemFree(void* block);
}

// The allocation entry of the imaging code.
[[nodiscard]] inline void* ImgMalloc(size_t size)
{
    return MemAlloc(size);
}

// Returns the pool chunks that hold no live block to the system.
void MemCompact();

void AllocatorStartup();
void MemShutdown();
