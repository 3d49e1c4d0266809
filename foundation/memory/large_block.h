// The allocator's blocks from the process heap, the local heap and virtual memory, each behind a 16-byte header.
#pragma once

#include "foundation/memory/allocator.h"

struct LargeBlockHeader
{
    static constexpr uint16_t kAutomatic = 1; // the kind was chosen by size
    static constexpr uint32_t kMarker = 0xFFFFFFFF;

    uint32_t size;      // as requested
    uint32_t blockSize; // with the header
    uint8_t kind;
    uint8_t reserved;
    uint16_t flags;
    uint32_t marker; // lies where a pool slot has its stride
};
static_assert(sizeof(LargeBlockHeader) == 16);

inline LargeBlockHeader& HeaderOf(void* block)
{
    return static_cast<LargeBlockHeader*>(block)[-1];
}

// The process heap or virtual memory, by size.
MemKind AutomaticLargeKind(size_t size);

void* LargeAlloc(size_t size, MemKind kind, bool automatic);

// Keeps the kind, and the address where it can.
void* LargeRealloc(void* block, size_t size, bool forceMove);
void LargeFree(void* block);
