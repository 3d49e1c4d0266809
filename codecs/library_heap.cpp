/*
 * Keeps every block a C library holds in a ring owned by one heap, so that destroying the heap
 * frees what is left. Use makes a heap the thread's current one, which Allocate needs for any size
 * but 0. Free needs only the header before the data.
 */
#include "codecs/library_heap.h"

#include "foundation/checked.h"
#include "foundation/memory/allocator.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace
{

// The libraries' allocation routines take no context.
constinit thread_local LibraryHeap* t_heap = nullptr;

} // namespace

LibraryHeap::Use::Use(LibraryHeap& heap) : m_previous(std::exchange(t_heap, &heap)) {}

LibraryHeap::Use::~Use()
{
    t_heap = m_previous;
}

LibraryHeap::~LibraryHeap()
{
    while (m_ring.next != &m_ring)
        Free(m_ring.next + 1);
}

void* LibraryHeap::Allocate(size_t size, size_t alignment)
{
    if (size == 0)
        return nullptr;
    const auto total = CheckedSum(size, sizeof(Header), alignment);
    void* block = total ? ImgMalloc(*total) : nullptr;
    if (!block)
        throw std::bad_alloc();

    // The header's room is skipped before aligning, so it fits right before the data: with a
    // 32-byte header and alignment 64, a block at 1000 gives data at 1088.
    void* data = static_cast<char*>(block) + sizeof(Header);
    size_t room = size + alignment;
    std::align(alignment, size, data, room);

    Header& ring = t_heap->m_ring;
    Header* header = std::construct_at(static_cast<Header*>(data) - 1, Header{&ring, ring.next, block, size});
    ring.next->previous = header;
    ring.next = header;
    return data;
}

void* LibraryHeap::Reallocate(void* data, size_t size, size_t alignment)
{
    // If this throws, the old block is still linked and unchanged.
    void* moved = Allocate(size, alignment);
    if (data && moved)
    {
        std::memcpy(moved, data, std::min(size, static_cast<Header*>(data)[-1].size));
        Free(data);
    }
    return moved;
}

void LibraryHeap::Free(void* data)
{
    if (!data)
        return;
    const Header& header = static_cast<Header*>(data)[-1];
    header.previous->next = header.next;
    header.next->previous = header.previous;
    MemFree(header.block);
}
