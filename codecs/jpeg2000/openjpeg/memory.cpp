// Takes the place of OpenJPEG's opj_malloc.c, so that its memory comes from our allocator.
#include "codecs/jpeg2000/openjpeg/library.h"
#include "foundation/checked.h"
#include "foundation/memory/allocator.h"

#include <atomic>

namespace
{

// Counts failed allocations for the whole process and never goes back, so a watch compares it with
// its own starting value.
constinit std::atomic<uint32_t> g_failures = 0;

void* Noted(void* block)
{
    if (!block)
        ++g_failures;
    return block;
}

// The byte before an aligned block says how far it lies from the start of the real one.
void* AllocateAligned(size_t size, size_t alignment)
{
    // An empty request gives null without counting as exhausted memory.
    if (size == 0)
        return nullptr;
    const auto padded = CheckedSum<size_t>(size, alignment);
    auto* block = static_cast<uint8_t*>(Noted(padded ? ImgMalloc(*padded) : nullptr));
    if (!block)
        return nullptr;
    // The padding runs from 1 to `alignment`, so there is always a byte before the result to hold
    // it. With 16, an address ending in 8 moves by 8 and an aligned one by 16.
    const size_t padding = alignment - reinterpret_cast<uintptr_t>(block) % alignment;
    block[padding - 1] = static_cast<uint8_t>(padding);
    return block + padding;
}

} // namespace

openjpeg::MemoryWatch::MemoryWatch() : m_failuresAtStart(g_failures) {}

bool openjpeg::MemoryWatch::RanOut() const
{
    // A failure on another thread since the start counts as well.
    return g_failures != m_failuresAtStart;
}

extern "C" void* opj_malloc(size_t size)
{
    return size != 0 ? Noted(ImgMalloc(size)) : nullptr;
}

extern "C" void* opj_calloc(size_t count, size_t size)
{
    const auto total = CheckedProduct<size_t>(count, size);
    // An overflowing product is noted as a failure although the allocator is never asked.
    return total ? opj_malloc(*total) : Noted(nullptr);
}

extern "C" void* opj_realloc(void* block, size_t size)
{
    return block && size != 0 ? Noted(MemRealloc(block, size)) : opj_malloc(size);
}

extern "C" void opj_free(void* block)
{
    MemFree(block);
}

extern "C" void* opj_aligned_malloc(size_t size)
{
    return AllocateAligned(size, 16);
}

extern "C" void* opj_aligned_32_malloc(size_t size)
{
    return AllocateAligned(size, 32);
}

extern "C" void opj_aligned_free(void* block)
{
    // Only blocks from AllocateAligned carry the padding byte read here.
    if (auto* aligned = static_cast<uint8_t*>(block))
        MemFree(aligned - aligned[-1]);
}
