#include "foundation/memory/array.h"
#include "foundation/memory/large_block.h"
#include "foundation/memory/small_block_pool.h"
#include "foundation/windows/handles.h"
#include "tests/support/allocations.h"
#include "tests/support/test.h"

#include <random>

namespace
{

MemKind KindOf(void* block)
{
    return SmallBlockPool::IsSlot(block) ? MemKind::Pool : MemKind{HeaderOf(block).kind};
}

bool AllAre(const void* block, size_t from, size_t to, uint8_t value)
{
    const auto* bytes = static_cast<const uint8_t*>(block);
    return std::all_of(bytes + from, bytes + to, [value](uint8_t byte) { return byte == value; });
}

bool IsCommitted(const void* address)
{
    MEMORY_BASIC_INFORMATION memory{};
    return VirtualQuery(address, &memory, sizeof(memory)) && memory.State == MEM_COMMIT;
}

// Resizes blocks at random, and answers how often one lost its bytes or showed old ones.
DWORD WINAPI Churn(void* seed)
{
    constexpr MemKind kKinds[] = {MemKind::Unchanged,   MemKind::Unchanged, MemKind::Automatic, MemKind::Pool,
                                  MemKind::ProcessHeap, MemKind::LocalHeap, MemKind::Virtual};
    constexpr size_t kLimits[] = {16, 300, 1100, 5000, 70000};
    struct Block
    {
        void* data = nullptr;
        size_t size = 0;
    } blocks[32];

    std::mt19937 random(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(seed)));
    DWORD faults = 0;
    for (int step = 0; step < 1500; ++step)
    {
        const auto index = static_cast<uint8_t>(random() % std::size(blocks));
        Block& block = blocks[index];
        const size_t size = 1 + random() % kLimits[random() % std::size(kLimits)];
        block.data = MemRealloc(block.data, size, kKinds[random() % std::size(kKinds)]);
        const size_t kept = std::min(size, block.size);
        faults += !AllAre(block.data, 0, kept, index + 1) || !AllAre(block.data, kept, size, 0);
        std::memset(block.data, index + 1, block.size = size);
    }
    for (const Block& block : blocks)
        MemFree(block.data);
    return faults;
}

} // namespace

TEST_CASE("the kind of a block follows from the request")
{
    const struct
    {
        size_t size;
        MemKind asked, got;
    } cases[] = {
        {1024, MemKind::Automatic, MemKind::Pool},         {1025, MemKind::Automatic, MemKind::ProcessHeap},
        {65519, MemKind::Automatic, MemKind::ProcessHeap}, {65520, MemKind::Automatic, MemKind::Virtual},
        {2000, MemKind::Pool, MemKind::ProcessHeap},       {1, MemKind::LocalHeap, MemKind::LocalHeap},
    };
    for (const auto& [size, asked, got] : cases)
    {
        void* block = MemAlloc(size, asked);
        CHECK(KindOf(block) == got);
        MemFree(block);
    }
    CHECK(MemAlloc(0) == nullptr);
    CHECK(MemAlloc(8, MemKind::Unchanged) == nullptr);
    for (const size_t size : {SIZE_MAX, SIZE_MAX - 15, SIZE_MAX - 4000})
        CHECK(MemAlloc(size) == nullptr);
}

TEST_CASE("resizing keeps a kind that was asked for, and chooses an automatic one again")
{
    void* automatic = MemRealloc(MemAlloc(100000), 40000);
    CHECK(KindOf(automatic) == MemKind::ProcessHeap);
    CHECK(MemRealloc(automatic, SIZE_MAX - 8) == nullptr);
    MemFree(automatic);

    void* fixed = MemAlloc(100000, MemKind::Virtual);
    CHECK(MemRealloc(fixed, 40000) == fixed);
    void* moved = MemRealloc(fixed, 40000, MemKind::ForceMove);
    CHECK(moved != fixed);
    CHECK(KindOf(moved) == MemKind::Virtual);
    MemFree(moved);
}

TEST_CASE("blocks keep their bytes and grow by zeros, also while threads share the pool")
{
    UniqueHandle threads[4];
    for (UniqueHandle& thread : threads)
        thread.Reset(CreateThread(nullptr, 0, Churn, reinterpret_cast<void*>(&thread - threads), 0, nullptr));
    for (const UniqueHandle& thread : threads)
    {
        DWORD faults = 1;
        WaitForSingleObject(thread.Get(), INFINITE);
        GetExitCodeThread(thread.Get(), &faults);
        CHECK(faults == 0);
    }
}

TEST_CASE("compacting returns only the chunks without a live slot")
{
    MemCompact();
    std::vector<void*> slots(257); // one more than the first chunk holds
    std::ranges::generate(slots, [] { return MemAlloc(1000); });
    std::for_each(slots.begin(), slots.end() - 1, MemFree);
    MemCompact();
    CHECK_FALSE(IsCommitted(slots.front()));
    CHECK(IsCommitted(slots.back()));
    MemFree(slots.back());
}

TEST_CASE("arrays grow by their rules")
{
    CArray<uint32_t> array;
    for (const auto& [wanted, capacity] : {std::pair{1u, 4u}, {5, 8}, {16, 16}, {17, 24}, {40, 40}})
        CHECK((array.Reserve(wanted) && array.Capacity() == capacity));
    CHECK_FALSE(array.Reserve(0x40000001));

    CHECK(StepGrowth{1000}.NextCapacity(0, 2500) == 3000);
    CHECK(StepGrowth{-2}.NextCapacity(0, 100) == 8192);
    CHECK(StepGrowth{-2}.NextCapacity(10000, 12000) == 15000);
    CHECK(StepGrowth{-2}.NextCapacity(10000, 30000) == 32768);
}

TEST_CASE("an array inserts its own elements, and is unchanged when memory runs out")
{
    ByteBuffer array;
    const auto contents = [&] { return test::Bytes(array.begin(), array.end()); };
    REQUIRE(array.Assign(test::Bytes{1, 2, 3, 4}));
    REQUIRE(array.InsertRange(1, array.Span().subspan(2)));
    REQUIRE(array.InsertAt(0, array[5], 3));
    array.RemoveAt(1, 2);
    CHECK(contents() == test::Bytes{4, 1, 3, 4, 2, 3, 4});

    array.Truncate(2);
    REQUIRE(array.Resize(4));
    const test::FailingAllocation failing(0, test::FailingAllocation::kAllOthers);
    CHECK_FALSE(array.InsertAt(1, 9, 100));
    CHECK(contents() == test::Bytes{4, 1, 0, 0});
}
