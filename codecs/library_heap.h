// The memory of a C library that does not survive every failed allocation, and so never sees one: std::bad_alloc is
// thrown through it, and the heap frees whatever it had. Objects that hold nothing but memory need not be destroyed
// one by one.
#pragma once

#include <cstddef>

class LibraryHeap
{
public:
    // Every call of the library that may allocate is made while one of these lives.
    class [[nodiscard]] Use
    {
    public:
        explicit Use(LibraryHeap& heap);
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ~Use();

    private:
        LibraryHeap* m_previous;
    };

    LibraryHeap() = default;
    LibraryHeap(const LibraryHeap&) = delete;
    LibraryHeap& operator=(const LibraryHeap&) = delete;
    ~LibraryHeap();

    // From the heap that the thread uses. Zero-filled; null only for a size of 0.
    static void* Allocate(size_t size, size_t alignment);
    static void* Reallocate(void* data, size_t size, size_t alignment);
    static void Free(void* data);

private:
    // Lies right before the data that is handed out.
    struct Header
    {
        Header* previous;
        Header* next;
        void* block;
        size_t size;
    };

    Header m_ring{&m_ring, &m_ring, nullptr, 0};
};
