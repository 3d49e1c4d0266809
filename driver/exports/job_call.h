// What the job exports have in common: a null context answers 0, and no exception gets out.
#pragma once

#include "driver/exports/driver_api.h"
#include "driver/job/job_recorder.h"

// A job that has lost something to an exception must not pass for complete.
template <typename Operation>
auto OnJob(JobRecorder* job, Operation operation) noexcept -> decltype(operation())
{
    try
    {
        if (job)
            return operation();
    }
    catch (...)
    {
        job->Abort();
    }
    return decltype(operation())();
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
