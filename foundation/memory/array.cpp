#include "foundation/memory/array.h"

#include "foundation/checked.h"

namespace
{

constexpr uint32_t kSmallArray = 16;
constexpr uint64_t kElementRounding = 4;
constexpr uint64_t kPageSize = 4096;

} // namespace

uint64_t ArrayGrowth::NextCapacity(uint32_t capacity, uint32_t needed)
{
    const uint64_t grown = capacity < kSmallArray ? 0 : uint64_t{capacity} + capacity / 2;
    return grown >= needed ? grown : RoundUp<uint64_t>(needed, kElementRounding);
}

uint64_t StepGrowth::NextCapacity(uint32_t capacity, uint32_t needed) const
{
    if (step > 0)
        return RoundUp<uint64_t>(needed, static_cast<uint64_t>(step));
    const auto divisor = static_cast<uint64_t>(-int64_t{step});
    const uint64_t grown = capacity >= divisor * kPageSize ? capacity + capacity / divisor : divisor * kPageSize;
    return grown >= needed ? grown : RoundUp<uint64_t>(needed, kPageSize);
}

void* ResizeArrayBlock(void* block, size_t usedBytes, uint64_t bytes)
{
    const auto size = CheckedCast<uint32_t>(bytes);
    if (!size)
        return nullptr;
    if (!block)
        return MemAlloc(*size);
    if (void* resized = MemRealloc(block, *size))
        return resized;

    void* fresh = MemAlloc(*size);
    if (fresh)
    {
        std::memcpy(fresh, block, usedBytes);
        MemFree(block);
    }
    return fresh;
}
