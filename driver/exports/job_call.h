// What the job exports have in common: a context that this library did not make, or that is finished, makes a call
// answer 0 and touch nothing, and no exception gets out.
#pragma once

#include "driver/exports/driver_api.h"
#include "driver/exports/live_contexts.h"
#include "driver/job/job_recorder.h"

#include <new>

// A job that has lost something to an exception must not pass for complete.
template <typename Operation>
auto OnJob(JobRecorder* job, Operation operation) noexcept -> decltype(operation())
{
    if (!IsLiveContext(job))
        return decltype(operation())();
    try
    {
        return operation();
    }
    catch (...)
    {
        job->Abort();
    }
    return decltype(operation())();
}

// For a call that leaves the job as it was when memory runs out, as adding an object does: the call is refused, and the
// job goes on without what it could not hold.
template <typename Operation>
auto Refusable(JobRecorder* job, Operation operation) noexcept -> decltype(operation())
{
    return OnJob(job, [&]() -> decltype(operation()) {
        try
        {
            return operation();
        }
        catch (const std::bad_alloc&)
        {
            return decltype(operation())();
        }
    });
}

// `record` takes the JobFileWriter. It runs only when the call has the arguments that no record can do without.
template <typename Record>
BOOL Draw(JobRecorder* job, bool hasArguments, Record record) noexcept
{
    return OnJob(job, [&] {
        return job->Draw([&](JobFileWriter& writer) {
            if (hasArguments)
                record(writer);
            return hasArguments;
        });
    });
}
