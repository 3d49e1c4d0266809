// Watches the library's allocator and makes it fail. The test programs are linked so that every call of MemAlloc,
// MemRealloc and MemFree passes through here; a program that still holds a block after its shut-down fails. Memory that
// faults at a touch comes from here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace test
{

int32_t LiveBlocks();

// Fails the test when more blocks are live at its end than at its start.
class LeakCheck
{
public:
    LeakCheck() : m_liveAtStart(LiveBlocks()) {}
    LeakCheck(const LeakCheck&) = delete;
    LeakCheck& operator=(const LeakCheck&) = delete;
    ~LeakCheck();

private:
    int32_t m_liveAtStart;
};

// While it lives, follows the bytes of the blocks made since it began, and keeps the most that were held at once. A
// block made earlier and resized meanwhile counts whole. One at a time.
class HeldBytes
{
public:
    HeldBytes();
    HeldBytes(const HeldBytes&) = delete;
    HeldBytes& operator=(const HeldBytes&) = delete;
    ~HeldBytes();

    size_t Peak() const;

    struct Watch;

private:
    std::unique_ptr<Watch> m_watch;
};

// While it lives, lets `successes` allocations through and fails the next `failures`.
class FailingAllocation
{
public:
    static constexpr int32_t kAllOthers = INT32_MAX;

    explicit FailingAllocation(int32_t successes, int32_t failures = 1);
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    ~FailingAllocation();

    static bool HasFailed();
};

// Runs `operation` again and again with its first, second, ... allocation failing, each time under a leak check, until
// a run needs no more than it gets. The operation asks FailingAllocation::HasFailed() to judge its own result.
void ForEachFailingAllocation(const std::function<void()>& operation, int32_t failures = 1);

// A page of the system's that faults at any touch, for a caller's pointer that names no readable memory.
class NoAccessPage
{
public:
    NoAccessPage();
    NoAccessPage(const NoAccessPage&) = delete;
    NoAccessPage& operator=(const NoAccessPage&) = delete;
    ~NoAccessPage();

    void* Address() const { return m_page; }

private:
    void* m_page;
};

} // namespace test
