// A caller that hangs while it starts the receiver delays no job of a receiver that runs already.
#include "driver/job/receiver/receiver_process.h"
#include "tests/driver/job/job_rig.h"

#include <chrono>

namespace
{

struct LockHolder
{
    UniqueHandle held{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    UniqueHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

// Holds the lock under which callers start the receiver, as a caller would that hangs in its start.
DWORD WINAPI HoldStartLock(void* parameter)
{
    const LockHolder& holder = *static_cast<const LockHolder*>(parameter);
    const UniqueHandle lock(CreateMutexA(nullptr, TRUE, MakeStartLockName().Text()));
    SetEvent(holder.held.Get());
    WaitForSingleObject(holder.release.Get(), INFINITE);
    ReleaseMutex(lock.Get());
    return 0;
}

} // namespace

TEST_CASE("a running receiver is found at once while another caller holds the start lock")
{
    JobRig rig;
    LockHolder holder;
    const UniqueHandle thread(CreateThread(nullptr, 0, HoldStartLock, &holder, 0, nullptr));
    REQUIRE(WaitForSingleObject(holder.held.Get(), INFINITE) == WAIT_OBJECT_0);
    const UniqueHandle lock(OpenMutexA(SYNCHRONIZE, FALSE, MakeStartLockName().Text()));
    REQUIRE(WaitForSingleObject(lock.Get(), 0) == WAIT_TIMEOUT);

    constexpr auto kLongestStart = std::chrono::seconds(5);
    const auto started = std::chrono::steady_clock::now();
    CHECK(rig.StartJob());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    MESSAGE("a start beside a held lock took ", took.count(), " s");
    CHECK(took < kLongestStart);
    SetEvent(holder.release.Get());
    WaitForSingleObject(thread.Get(), INFINITE);
    CHECK(rig.Finish().pages.empty());
}
