#include "foundation/memory/large_block.h"

#include "foundation/checked.h"
#include "foundation/windows/win32.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr size_t kHeaderSize = sizeof(LargeBlockHeader);
constexpr size_t kPageSize = 4096;
constexpr size_t kSmallestVirtualBlock = 65536;
constexpr size_t kLargestSize = UINT32_MAX - kPageSize - kHeaderSize;

size_t BlockSizeFor(size_t size, MemKind kind)
{
    return kind == MemKind::Virtual ? RoundUp(size + kHeaderSize, kPageSize) : size + kHeaderSize;
}

void* SystemAlloc(size_t blockSize, MemKind kind)
{
    switch (kind)
    {
    case MemKind::ProcessHeap:
        return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, blockSize);
    case MemKind::LocalHeap:
        return LocalAlloc(LMEM_ZEROINIT, blockSize);
    case MemKind::Virtual:
        return VirtualAlloc(nullptr, blockSize, MEM_COMMIT, PAGE_READWRITE);
    default:
        return nullptr;
    }
}

// Null when the system cannot resize the block itself.
LargeBlockHeader* SystemResize(LargeBlockHeader& header, size_t blockSize, bool forceMove)
{
    switch (MemKind{header.kind})
    {
    case MemKind::ProcessHeap:
        return static_cast<LargeBlockHeader*>(HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, &header, blockSize));
    case MemKind::LocalHeap:
        return static_cast<LargeBlockHeader*>(LocalReAlloc(&header, blockSize, LMEM_ZEROINIT));
    default:
        return blockSize <= header.blockSize && !forceMove ? &header : nullptr;
    }
}

} // namespace

MemKind AutomaticLargeKind(size_t size)
{
    return size < kSmallestVirtualBlock - kHeaderSize ? MemKind::ProcessHeap : MemKind::Virtual;
}

void* LargeAlloc(size_t size, MemKind kind, bool automatic)
{
    if (size > kLargestSize)
        return nullptr;
    const size_t blockSize = BlockSizeFor(size, kind);
    auto* header = static_cast<LargeBlockHeader*>(SystemAlloc(blockSize, kind));
    if (!header)
        return nullptr;
    *header = {.size = static_cast<uint32_t>(size),
               .blockSize = static_cast<uint32_t>(blockSize),
               .kind = static_cast<uint8_t>(kind),
               .flags = automatic ? LargeBlockHeader::kAutomatic : uint16_t{0},
               .marker = LargeBlockHeader::kMarker};
    return header + 1;
}

void* LargeRealloc(void* block, size_t size, bool forceMove)
{
    if (size > kLargestSize)
        return nullptr;
    const LargeBlockHeader old = HeaderOf(block);
    const MemKind kind{old.kind};
    const size_t blockSize = BlockSizeFor(size, kind);

    if (LargeBlockHeader* header = SystemResize(HeaderOf(block), blockSize, forceMove))
    {
        header->size = static_cast<uint32_t>(size);
        if (kind != MemKind::Virtual)
            header->blockSize = static_cast<uint32_t>(blockSize);
        else if (size > old.size) // the pages may hold what was there before the block last shrank
            std::memset(static_cast<uint8_t*>(block) + old.size, 0, size - old.size);
        return header + 1;
    }

    void* moved = LargeAlloc(size, kind, old.flags & LargeBlockHeader::kAutomatic);
    if (moved)
    {
        std::memcpy(moved, block, std::min<size_t>(size, old.size));
        LargeFree(block);
    }
    return moved;
}

void LargeFree(void* block)
{
    LargeBlockHeader& header = HeaderOf(block);
    switch (MemKind{header.kind})
    {
    case MemKind::ProcessHeap:
        HeapFree(GetProcessHeap(), 0, &header);
        break;
    case MemKind::LocalHeap:
        LocalFree(&header);
        break;
    case MemKind::Virtual:
        VirtualFree(&header, 0, MEM_RELEASE);
        break;
    default:
        break;
    }
}
