#include "foundation/memory/small_block_pool.h"

#include "foundation/memory/large_block.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{

constexpr size_t kFirstChunkSlots = 256;
constexpr size_t kMostChunkSlots = 65534;
constexpr size_t kMostChunkBytes = 16 * 1024 * 1024;

struct SlotHeader
{
    uint16_t index;
    uint16_t stride; // the slot's size with this header
};

struct SizeClass
{
    uint32_t index;
    uint32_t slotSize;
};

// Slots are 4 bytes apart up to 128, 8 bytes up to 256 and 16 bytes beyond.
constexpr SizeClass ClassOf(size_t size)
{
    const auto last = static_cast<uint32_t>(size - 1);
    if (last < 128)
        return {last / 4, (last | 3) + 1};
    if (last < 256)
        return {32 + (last - 128) / 8, (last | 7) + 1};
    return {48 + (last - 256) / 16, (last | 15) + 1};
}

const SlotHeader& HeaderOfSlot(const void* slot)
{
    return static_cast<const SlotHeader*>(slot)[-1];
}

} // namespace

// Followed in memory by its slots, each behind a SlotHeader, by a closing SlotHeader and by the stack of free indices.
struct SmallBlockPool::PoolChunk
{
    PoolChunk* next;
    uint16_t* freeIndices;
    uint16_t slotSize;
    uint16_t capacity;
    uint16_t used; // slots that were ever handed out
    uint16_t freeCount;

    static constexpr size_t BytesFor(size_t slotSize, size_t capacity)
    {
        return sizeof(PoolChunk) + (sizeof(SlotHeader) + slotSize + sizeof(uint16_t)) * capacity + sizeof(SlotHeader);
    }

    static PoolChunk* Create(uint32_t slotSize, PoolChunk* next)
    {
        size_t capacity = next ? 2 * size_t{next->capacity} : kFirstChunkSlots;
        if (BytesFor(slotSize, capacity) > kMostChunkBytes)
            capacity /= 2;
        capacity = std::min(capacity, kMostChunkSlots);

        const size_t bytes = BytesFor(slotSize, capacity);
        void* block = LargeAlloc(bytes, AutomaticLargeKind(bytes), true);
        if (!block)
            return nullptr;
        auto* chunk = new (block)
            PoolChunk{next, nullptr, static_cast<uint16_t>(slotSize), static_cast<uint16_t>(capacity), 0, 0};
        chunk->freeIndices = static_cast<uint16_t*>(chunk->OpenSlot(chunk->capacity));
        return chunk;
    }

    static PoolChunk& Of(void* slot)
    {
        const SlotHeader header = HeaderOfSlot(slot);
        void* firstHeader = static_cast<uint8_t*>(slot) - sizeof(SlotHeader) - size_t{header.index} * header.stride;
        return static_cast<PoolChunk*>(firstHeader)[-1];
    }

    uint16_t Stride() const { return static_cast<uint16_t>(slotSize + sizeof(SlotHeader)); }

    SlotHeader* HeaderAt(uint16_t index)
    {
        return reinterpret_cast<SlotHeader*>(reinterpret_cast<uint8_t*>(this + 1) + size_t{index} * Stride());
    }

    void* OpenSlot(uint16_t index)
    {
        *HeaderAt(index) = {index, Stride()};
        return HeaderAt(index) + 1;
    }

    void* TakeFreshSlot() { return OpenSlot(used++); }
    void* TakeFreedSlot() { return HeaderAt(freeIndices[--freeCount]) + 1; }
};

bool SmallBlockPool::IsSlot(const void* block)
{
    uint16_t wordBefore;
    std::memcpy(&wordBefore, static_cast<const uint8_t*>(block) - sizeof(wordBefore), sizeof(wordBefore));
    return wordBefore != static_cast<uint16_t>(LargeBlockHeader::kMarker);
}

size_t SmallBlockPool::SlotSize(const void* slot)
{
    return HeaderOfSlot(slot).stride - sizeof(SlotHeader);
}

void* SmallBlockPool::PoolAlloc(size_t size)
{
    const SizeClass sizeClass = ClassOf(size);
    const ScopedLock lock(m_lock);
    PoolChunk*& head = m_classes[sizeClass.index];

    // Chunks are added at the head, so no other can have fresh slots.
    if (head && head->freeCount == 0 && head->used < head->capacity)
        return head->TakeFreshSlot();
    for (PoolChunk* chunk = head; chunk; chunk = chunk->next)
    {
        if (chunk->freeCount > 0)
            return chunk->TakeFreedSlot();
    }

    PoolChunk* added = PoolChunk::Create(sizeClass.slotSize, head);
    if (!added)
        return nullptr;
    head = added;
    return added->TakeFreshSlot();
}

void* SmallBlockPool::PoolRealloc(void* slot, size_t size)
{
    const size_t slotSize = SlotSize(slot);
    if (size <= slotSize)
    {
        std::memset(static_cast<uint8_t*>(slot) + size, 0, slotSize - size);
        return slot;
    }
    void* larger = PoolAlloc(size);
    if (larger)
    {
        std::memcpy(larger, slot, slotSize);
        PoolFree(slot);
    }
    return larger;
}

void SmallBlockPool::PoolFree(void* slot)
{
    std::memset(slot, 0, SlotSize(slot));
    PoolChunk& chunk = PoolChunk::Of(slot);
    const ScopedLock lock(m_lock);
    chunk.freeIndices[chunk.freeCount++] = HeaderOfSlot(slot).index;
}

template <typename Predicate>
void SmallBlockPool::ReleaseChunksIf(Predicate shouldRelease)
{
    const ScopedLock lock(m_lock);
    for (PoolChunk*& head : m_classes)
    {
        for (PoolChunk** link = &head; PoolChunk* chunk = *link;)
        {
            if (shouldRelease(*chunk))
            {
                *link = chunk->next;
                LargeFree(chunk);
            }
            else
            {
                link = &chunk->next;
            }
        }
    }
}

void SmallBlockPool::ReleaseUnusedChunks()
{
    ReleaseChunksIf([](const PoolChunk& chunk) { return chunk.freeCount == chunk.used; });
}

void SmallBlockPool::ReleaseAllChunks()
{
    ReleaseChunksIf([](const PoolChunk&) { return true; });
}
