/*
 * Keeps the bytes in one heap block that the store owns, so clones see the same data. Writes call
 * Reserve first, which picks a capacity by the growth mode and has Reallocate resize the block.
 * The block may move then, so its address is read again through GetData after growth. Close frees
 * the block for the clones too, but keeps the store object for the next Create.
 */
#include "foundation/streams/mem_stream.h"

#include "foundation/checked.h"

#include <algorithm>

namespace
{

constexpr int64_t kPageSize = 4096;
constexpr int64_t kLargestCapacity = INT32_MAX;
constexpr int64_t kEmptyCapacity = 4;
constexpr int32_t kSlowestGrowth = -4;

} // namespace

struct CMemStream::Store : CStreamStore
{
    MemPtr<uint8_t> data;
};

uint8_t* CMemStream::GetData() const
{
    return m_store ? static_cast<Store*>(m_store)->data.get() : nullptr;
}

StreamResult CMemStream::Create(uint32_t initialSize, int32_t growthMode)
{
    Close();
    // 0 picks the default and anything under -4 becomes -4, so NextCapacity never divides by 0.
    m_growthMode = growthMode == 0 ? kGrowByHalf : std::max(growthMode, kSlowestGrowth);
    if (!EnsureStore<Store>())
        return kIoOutOfMemory;

    int64_t capacity = initialSize;
    // Steps of 100 turn 250 into 300, and 0 into 100 by way of the minimum of 1.
    if (m_growthMode > 0)
        capacity = RoundUp<int64_t>(std::max<int64_t>(capacity, 1), m_growthMode);
    else if (capacity == 0)
        capacity = kPageSize;
    if (Failed(Reallocate(capacity, MemKind::Automatic)))
        return {kIoOutOfMemory, static_cast<uint32_t>(std::min(capacity, kLargestCapacity))};
    m_store->access = StreamAccess::ReadWrite;
    return m_store->size = initialSize;
}

int64_t CMemStream::NextCapacity(int64_t needed) const
{
    if (m_growthMode > 0)
        return RoundUp<int64_t>(needed, m_growthMode);
    const int64_t capacity = m_store->capacity;
    // Mode -2 takes 8192 to 12288. If 20000 bytes are needed, that is too little, and the need
    // rounded up to whole pages, 20480, is used.
    const int64_t grown = capacity <= kPageSize ? 2 * kPageSize : capacity + capacity / -m_growthMode;
    return grown >= needed ? grown : RoundUp(needed, kPageSize);
}

ResultCode CMemStream::Reallocate(int64_t capacity, MemKind kind)
{
    MemPtr<uint8_t>& data = static_cast<Store*>(m_store)->data;
    void* block = capacity <= kLargestCapacity ? MemRealloc(data.get(), static_cast<size_t>(capacity), kind) : nullptr;
    if (!block)
        return kIoOutOfMemory;
    // MemRealloc has already dealt with the old block, so it is released here and not freed again.
    // On failure the return above leaves the block and the capacity as they were.
    static_cast<void>(data.release());
    data.reset(static_cast<uint8_t*>(block));
    m_store->capacity = capacity;
    return kOk;
}

ResultCode CMemStream::Reserve(int64_t needed)
{
    if (needed <= m_store->capacity)
        return kOk;
    if (needed > kLargestCapacity)
        return kIoOutOfMemory;
    // Growing 1.5 GiB by half would pass the limit although the need itself fits, so the result is
    // clamped.
    return Reallocate(std::min(NextCapacity(needed), kLargestCapacity), MemKind::Unchanged);
}

StreamResult CMemStream::Read(void* buffer, uint32_t count)
{
    RETURN_IF_FAILED(CheckRead(count));
    if (count != 0)
        std::memmove(buffer, GetData() + m_position, count);
    m_position += count;
    return count;
}

StreamResult CMemStream::Write(const void* buffer, uint32_t count)
{
    RETURN_IF_FAILED(CheckWrite());
    if (count == 0)
        return 0;

    // The bytes may be the stream's own, which move when it grows.
    const uintptr_t ownOffset = reinterpret_cast<uintptr_t>(buffer) - reinterpret_cast<uintptr_t>(GetData());
    const bool own = ownOffset < static_cast<uintptr_t>(m_store->capacity);
    RETURN_IF_FAILED(Reserve(m_position + count));
    std::memmove(GetData() + m_position, own ? GetData() + ownOffset : buffer, count);
    m_position += count;
    m_store->size = std::max(m_store->size, m_position);
    return count;
}

StreamResult CMemStream::WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count)
{
    RETURN_IF_FAILED(CheckWrite());
    if (count < 0)
        return kIoInvalidArgument;
    if (count > kLargestCapacity)
        return kIoOutOfMemory;
    RETURN_IF_FAILED(Reserve(m_position + count));
    RETURN_IF_FAILED(source.ReadAt(GetData() + m_position, static_cast<uint32_t>(count), origin, offset));
    m_position += count;
    m_store->size = std::max(m_store->size, m_position);
    return count;
}

StreamResult CMemStream::SetSize(int64_t size)
{
    RETURN_IF_FAILED(CheckAccess(StreamAccess::Write));
    if (size < 0)
        return kIoInvalidArgument;
    // Taken before Reserve changes the capacity: going from 100 to 5000 with 4096 allocated clears
    // 100 to 4095 here, while the later bytes come from MemRealloc.
    const int64_t staleEnd = std::min(size, m_store->capacity);
    RETURN_IF_FAILED(Reserve(size));
    if (staleEnd > m_store->size)
        std::fill(GetData() + m_store->size, GetData() + staleEnd, uint8_t{0});
    m_position = std::min(m_position, size);
    return m_store->size = size;
}

StreamResult CMemStream::Trim()
{
    RETURN_IF_FAILED(CheckAccess(StreamAccess::None));
    if (const int64_t size = m_store->size; size < m_store->capacity)
        RETURN_IF_FAILED(Reallocate(size == 0 ? kEmptyCapacity : size, MemKind::Automatic | MemKind::ForceMove));
    return m_store->capacity;
}

bool CMemStream::Close()
{
    m_position = 0;
    if (!IsOpen())
        return false;
    static_cast<Store*>(m_store)->data.reset();
    m_store->MarkClosed();
    return true;
}

Owned<CStream> CMemStream::Clone(StreamResult* result)
{
    Owned<CMemStream> clone = MakeOwned<CMemStream>();
    // The growth mode belongs to the stream and not to the store, so the clone needs a copy.
    if (clone)
        clone->m_growthMode = m_growthMode;
    return ShareStoreWith(std::move(clone), result);
}
