// The driver contexts that this library made and has not yet finished. A caller's pointer is only compared with them,
// never read, so that one that names no context, or one that was finished, is refused without a fault.
#pragma once

class JobRecorder;

// False when there is no memory to note it; the context must not then be given out.
[[nodiscard]] bool AddLiveContext(JobRecorder* job);

// True for the one caller that takes the context out of the set, and who may then destroy it.
[[nodiscard]] bool RemoveLiveContext(JobRecorder* job);

bool IsLiveContext(const JobRecorder* job);
