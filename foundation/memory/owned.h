// Single ownership of objects and raw blocks from the library's allocator. Nothing here throws: exhausted memory
// gives null.
#pragma once

#include "foundation/memory/allocator.h"

#include <concepts>
#include <memory>

// The base of every class that is created with `new`. The global operator stays as it is, since the compiler assumes
// more alignment from it than the pool gives.
class CMemObject
{
public:
    static void* operator new(size_t size) noexcept { return MemAlloc(size); }
    static void operator delete(void* block) noexcept { MemFree(block); }
    static void* operator new[](size_t) = delete;
    static void operator delete[](void*) = delete;
};

template <typename T>
using Owned = std::unique_ptr<T>;

template <std::derived_from<CMemObject> T, typename... Args>
[[nodiscard]] Owned<T> MakeOwned(Args&&... args)
{
    static_assert(alignof(T) <= alignof(uint64_t));
    return Owned<T>(new T(std::forward<Args>(args)...));
}

struct MemFreeDeleter
{
    void operator()(void* block) const { MemFree(block); }
};

// Owns a block of MemAlloc that holds plain data.
template <typename T>
using MemPtr = std::unique_ptr<T, MemFreeDeleter>;

// Owns a zero-filled block of bytes; empty when the size is 0 or could not be had.
class CMemBlock
{
public:
    CMemBlock() = default;
    explicit CMemBlock(uint64_t size)
        : m_data(size <= UINT32_MAX ? static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(size))) : nullptr)
    {
    }

    explicit operator bool() const { return m_data != nullptr; }
    uint8_t* Data() const { return m_data.get(); }
    void Free() { m_data.reset(); }

private:
    MemPtr<uint8_t> m_data;
};
