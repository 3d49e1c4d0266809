#include "tests/support/allocations.h"

#include "foundation/memory/allocator.h"
#include "foundation/windows/win32.h"
#include "tests/support/test.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

// The sizes of the blocks made while a HeldBytes watches; the map's own memory comes from the global operator new.
struct test::HeldBytes::Watch
{
    std::unordered_map<void*, size_t> sizes;
    size_t held = 0;
    size_t peak = 0;
};

namespace
{

std::atomic<int32_t> g_liveBlocks = 0;
std::atomic<int32_t> g_successesLeft = 0;
std::atomic<int32_t> g_failuresLeft = 0;
std::atomic<bool> g_hasFailed = false;

test::HeldBytes::Watch* g_watch = nullptr;

void Watched(void* block, size_t size)
{
    if (!g_watch || !block)
        return;
    g_watch->sizes[block] = size;
    g_watch->held += size;
    g_watch->peak = std::max(g_watch->peak, g_watch->held);
}

void Unwatched(void* block)
{
    if (!g_watch || !block)
        return;
    if (const auto found = g_watch->sizes.find(block); found != g_watch->sizes.end())
    {
        g_watch->held -= found->second;
        g_watch->sizes.erase(found);
    }
}

bool ShouldFail()
{
    if (g_failuresLeft <= 0 || g_successesLeft-- > 0)
        return false;
    --g_failuresLeft;
    return g_hasFailed = true;
}

} // namespace

// The linker's --wrap sends the calls here, and gives the allocator's own functions the __real_ names.
extern "C"
{
    decltype(MemAlloc) __real_MemAlloc;
    decltype(MemRealloc) __real_MemRealloc;
    decltype(MemFree) __real_MemFree;

    void* __wrap_MemAlloc(size_t size, MemKind kind)
    {
        void* block = size != 0 && ShouldFail() ? nullptr : __real_MemAlloc(size, kind);
        g_liveBlocks += block != nullptr;
        Watched(block, size);
        return block;
    }

    void* __wrap_MemRealloc(void* block, size_t size, MemKind kind)
    {
        void* resized = ShouldFail() ? nullptr : __real_MemRealloc(block, size, kind);
        g_liveBlocks += !block && resized;
        if (resized)
        {
            Unwatched(block);
            Watched(resized, size);
        }
        return resized;
    }

    void __wrap_MemFree(void* block)
    {
        g_liveBlocks -= block != nullptr;
        Unwatched(block);
        __real_MemFree(block);
    }
}

namespace test
{

int32_t LiveBlocks()
{
    return g_liveBlocks;
}

HeldBytes::HeldBytes() : m_watch(std::make_unique<Watch>())
{
    g_watch = m_watch.get();
}

HeldBytes::~HeldBytes()
{
    g_watch = nullptr;
}

size_t HeldBytes::Peak() const
{
    return m_watch->peak;
}

LeakCheck::~LeakCheck()
{
    CHECK_MESSAGE(LiveBlocks() <= m_liveAtStart, "blocks were leaked");
}

FailingAllocation::FailingAllocation(int32_t successes, int32_t failures)
{
    g_hasFailed = false;
    g_successesLeft = successes;
    g_failuresLeft = failures;
}

FailingAllocation::~FailingAllocation()
{
    g_failuresLeft = 0;
}

bool FailingAllocation::HasFailed()
{
    return g_hasFailed;
}

void ForEachFailingAllocation(const std::function<void()>& operation, int32_t failures)
{
    int32_t successes = 0;
    do
    {
        INFO("allocation ", successes + 1, " fails");
        const LeakCheck leakCheck;
        const FailingAllocation failing(successes, failures);
        operation();
        ++successes;
    } while (FailingAllocation::HasFailed());
}

NoAccessPage::NoAccessPage()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    m_page = VirtualAlloc(nullptr, system.dwPageSize, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    REQUIRE(m_page);
}

NoAccessPage::~NoAccessPage()
{
    VirtualFree(m_page, 0, MEM_RELEASE);
}

} // namespace test
