#include "codecs/jpeg2000/openjpeg/heap.h"

#include "foundation/checked.h"
#include "foundation/memory/allocator.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace openjpeg
{
namespace
{

// The library's allocation routines take no context.
constinit thread_local Heap* t_heap = nullptr;

} // namespace

Heap::Use::Use(Heap& heap) : m_previous(std::exchange(t_heap, &heap)) {}

Heap::Use::~Use()
{
    t_heap = m_previous;
}

Heap::~Heap()
{
    while (m_ring.next != &m_ring)
        Free(m_ring.next + 1);
}

void* Heap::Allocate(size_t size, size_t alignment)
{
    if (size == 0)
        return nullptr;
    const auto total = CheckedSum(size, sizeof(Header), alignment);
    void* block = total ? ImgMalloc(*total) : nullptr;
    if (!block)
        throw std::bad_alloc();

    void* data = static_cast<char*>(block) + sizeof(Header);
    size_t room = size + alignment;
    std::align(alignment, size, data, room);

    Header& ring = t_heap->m_ring;
    Header* header = std::construct_at(static_cast<Header*>(data) - 1, Header{&ring, ring.next, block, size});
    ring.next->previous = header;
    ring.next = header;
    return data;
}

void* Heap::Reallocate(void* data, size_t size, size_t alignment)
{
    void* moved = Allocate(size, alignment);
    if (data && moved)
    {
        std::memcpy(moved, data, std::min(size, static_cast<Header*>(data)[-1].size));
        Free(data);
    }
    return moved;
}

void Heap::Free(void* data)
{
    if (!data)
        return;
    const Header& header = static_cast<Header*>(data)[-1];
    header.previous->next = header.next;
    header.next->previous = header.previous;
    MemFree(header.block);
}

} // namespace openjpeg

// These take the place of the library's opj_malloc.c.
using openjpeg::Heap;

extern "C" void* opj_malloc(size_t size)
{
    return Heap::Allocate(size, alignof(std::max_align_t));
}

extern "C" void* opj_calloc(size_t count, size_t size)
{
    return opj_malloc(CheckedProduct<size_t>(count, size).value_or(SIZE_MAX));
}

extern "C" void* opj_realloc(void* data, size_t size)
{
    return Heap::Reallocate(data, size, alignof(std::max_align_t));
}

extern "C" void* opj_aligned_malloc(size_t size)
{
    return Heap::Allocate(size, 16);
}

extern "C" void* opj_aligned_32_malloc(size_t size)
{
    return Heap::Allocate(size, 32);
}

extern "C" void opj_free(void* data)
{
    Heap::Free(data);
}

extern "C" void opj_aligned_free(void* data)
{
    Heap::Free(data);
}
