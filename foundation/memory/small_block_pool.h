// The allocator's pool for requests of up to 1024 bytes: 96 size classes, each a list of chunks of equal slots.
#pragma once

#include "foundation/system/critical_section.h"

#include <array>
#include <cstddef>

class SmallBlockPool
{
public:
    static constexpr size_t kLargestRequest = 1024;

    // Whether a block of the allocator is a slot rather than a large block.
    static bool IsSlot(const void* block);
    static size_t SlotSize(const void* slot);

    // For 1 to kLargestRequest bytes.
    void* PoolAlloc(size_t size);
    void* PoolRealloc(void* slot, size_t size);
    void PoolFree(void* slot);

    void ReleaseUnusedChunks();
    void ReleaseAllChunks();

private:
    struct PoolChunk;

    static constexpr uint32_t kClassCount = 96;
    static constexpr uint32_t kSpinCount = 4096;

    template <typename Predicate>
    void ReleaseChunksIf(Predicate shouldRelease);

    CCriticalSection m_lock{kSpinCount};
    std::array<PoolChunk*, kClassCount> m_classes{}; // the newest chunk of each
};
