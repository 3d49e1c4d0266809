// The driver contexts that this library made and has not yet finished. A caller's pointer is only compared with them,
// never read, so that one that names no context, or one that was finished, is refused without a fault.
#pragma once

#include <atomic>

class JobRecorder;

// False when there is no memory to note it; the context must not then be given out.
[[nodiscard]] bool AddLiveContext(JobRecorder* job);

// True for the one caller that takes the context out of the set, and who may then destroy it.
[[nodiscard]] bool RemoveLiveContext(JobRecorder* job);

bool FindLiveContext(const JobRecorder* job);

// The context last found among the live ones. A job's calls come one after another from its printing thread, so
// nearly every check ends here, at the cost of one load, where a search of the set would add to every drawing call.
inline std::atomic<const JobRecorder*> g_recentContext{nullptr};

inline bool IsLiveContext(const JobRecorder* job)
{
    return job && (job == g_recentContext.load() || FindLiveContext(job));
}
