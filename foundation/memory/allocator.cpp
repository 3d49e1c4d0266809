#include "foundation/memory/allocator.h"

#include "foundation/memory/large_block.h"
#include "foundation/memory/small_block_pool.h"
#include "foundation/system/system_info.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr MemKind kKindBits{0xFF};

SmallBlockPool g_pool;

bool ChoosesBySize(MemKind kind)
{
    return kind == MemKind::Automatic || kind == MemKind::Pool;
}

void* Move(void* block, size_t oldSize, bool wasAutomatic, size_t size, MemKind kind)
{
    void* moved = MemAlloc(size, kind);
    if (!moved)
        return nullptr;
    if (wasAutomatic && !SmallBlockPool::IsSlot(moved))
        HeaderOf(moved).flags |= LargeBlockHeader::kAutomatic;
    std::memcpy(moved, block, std::min(oldSize, size));
    MemFree(block);
    return moved;
}

void* ReallocSlot(void* slot, size_t size, MemKind kind)
{
    if (kind == MemKind::Unchanged)
        kind = MemKind::Automatic;
    if (ChoosesBySize(kind) && size <= SmallBlockPool::kLargestRequest)
        return g_pool.PoolRealloc(slot, std::max<size_t>(size, 1));
    return Move(slot, SmallBlockPool::SlotSize(slot), true, size, kind);
}

void* ReallocLarge(void* block, size_t size, MemKind kind, bool forceMove)
{
    const LargeBlockHeader& header = HeaderOf(block);
    const bool automatic = header.flags & LargeBlockHeader::kAutomatic;
    const MemKind current{header.kind};
    if (kind == MemKind::Unchanged && !automatic)
        kind = current;
    else if (kind == MemKind::Unchanged)
        kind = size <= SmallBlockPool::kLargestRequest ? MemKind::Pool : AutomaticLargeKind(size);
    return kind == current ? LargeRealloc(block, size, forceMove) : Move(block, header.size, automatic, size, kind);
}

} // namespace

void* MemAlloc(size_t size, MemKind kind)
{
    if (size == 0)
        return nullptr;
    kind &= kKindBits;
    if (!ChoosesBySize(kind))
        return LargeAlloc(size, kind, false);
    if (size <= SmallBlockPool::kLargestRequest)
        return g_pool.PoolAlloc(size);
    return LargeAlloc(size, AutomaticLargeKind(size), true);
}

void* MemRealloc(void* block, size_t size, MemKind kind)
{
    const bool forceMove = HasFlag(kind, MemKind::ForceMove);
    kind &= kKindBits;
    if (!block)
        return MemAlloc(size, kind == MemKind::Unchanged ? MemKind::Automatic : kind);
    return SmallBlockPool::IsSlot(block) ? ReallocSlot(block, size, kind) : ReallocLarge(block, size, kind, forceMove);
}

void MemFree(void* block)
{
    if (!block)
        return;
    if (SmallBlockPool::IsSlot(block))
        g_pool.PoolFree(block);
    else
        LargeFree(block);
}

void MemCompact()
{
    g_pool.ReleaseUnusedChunks();
}

void AllocatorStartup()
{
    DetectCpu();
    InitSystemInfo();
}

void MemShutdown()
{
    g_pool.ReleaseAllChunks();
}
