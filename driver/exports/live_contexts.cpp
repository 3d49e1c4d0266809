#include "driver/exports/live_contexts.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <span>

namespace
{

// Each context belongs to a printer device context, and a process holds no more GDI objects than its quota allows,
// whose largest setting is this.
constexpr size_t kMostContexts = 65'536;

// Each slot holds one context or none, so that the set is read and changed without a lock: device calls and other
// printers' jobs come from threads of their own, and the library's one critical section may be held for seconds while
// a receiver starts. Only the slots below the mark have ever held one.
std::atomic<JobRecorder*> g_slots[kMostContexts];
std::atomic<size_t> g_usedSlots{0};

std::span<std::atomic<JobRecorder*>> UsedSlots()
{
    return std::span(g_slots).first(std::min(g_usedSlots.load(), kMostContexts));
}

} // namespace

// A slot beyond the mark is taken as the others are, since a caller on another thread may find it first.
bool AddLiveContext(JobRecorder* job)
{
    for (;;)
    {
        for (std::atomic<JobRecorder*>& slot : UsedSlots())
        {
            JobRecorder* none = nullptr;
            if (slot.compare_exchange_strong(none, job))
                return true;
        }
        const size_t fresh = g_usedSlots.fetch_add(1);
        if (fresh >= kMostContexts)
            return false;
        JobRecorder* none = nullptr;
        if (g_slots[fresh].compare_exchange_strong(none, job))
            return true;
    }
}

bool RemoveLiveContext(JobRecorder* job)
{
    if (!job)
        return false;
    for (std::atomic<JobRecorder*>& slot : UsedSlots())
    {
        JobRecorder* expected = job;
        if (slot.compare_exchange_strong(expected, nullptr))
        {
            // After the set, so that a check that found the context just before cannot leave it here.
            const JobRecorder* recent = job;
            g_recentContext.compare_exchange_strong(recent, nullptr);
            return true;
        }
    }
    return false;
}

bool FindLiveContext(const JobRecorder* job)
{
    const auto holds = [&] {
        return std::ranges::any_of(UsedSlots(), [&](const std::atomic<JobRecorder*>& slot) { return slot == job; });
    };
    if (!holds())
        return false;
    // A context finished meanwhile may have missed the note: looking again after it takes the note back.
    g_recentContext = job;
    if (!holds())
    {
        const JobRecorder* recent = job;
        g_recentContext.compare_exchange_strong(recent, nullptr);
        return false;
    }
    return true;
}
