// OpenJPEG's allocation routines, in place of its opj_malloc.c.
#include "codecs/library_heap.h"
#include "foundation/checked.h"

extern "C" void* opj_malloc(size_t size)
{
    return LibraryHeap::Allocate(size, alignof(std::max_align_t));
}

extern "C" void* opj_calloc(size_t count, size_t size)
{
    // A product that does not fit size_t becomes SIZE_MAX, so the heap is asked for more than it
    // can give instead of a wrapped, far too small block.
    return opj_malloc(CheckedProduct<size_t>(count, size).value_or(SIZE_MAX));
}

extern "C" void* opj_realloc(void* data, size_t size)
{
    return LibraryHeap::Reallocate(data, size, alignof(std::max_align_t));
}

extern "C" void* opj_aligned_malloc(size_t size)
{
    return LibraryHeap::Allocate(size, 16);
}

extern "C" void* opj_aligned_32_malloc(size_t size)
{
    return LibraryHeap::Allocate(size, 32);
}

extern "C" void opj_free(void* data)
{
    LibraryHeap::Free(data);
}

extern "C" void opj_aligned_free(void* data)
{
    // Blocks are released alike whatever their alignment, since Free takes only the pointer.
    LibraryHeap::Free(data);
}
