#include "driver/exports/job_call.h"
#include "driver/job/escape_text.h"

JobRecorder* __stdcall DAPI_2k_StartDrv(HANDLE printer, const wchar_t* printerName)
{
    try
    {
        Owned<JobRecorder> job = MakeOwned<JobRecorder>(printer, printerName);
        return job && AddLiveContext(job.get()) ? job.release() : nullptr;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void __stdcall DAPI_2k_FinishDrv(JobRecorder* job)
{
    if (RemoveLiveContext(job))
        delete job;
}

BOOL __stdcall DAPI_2k_StartJob(JobRecorder* job, const wchar_t* documentName, uint32_t jobId, const DEVMODEW* devmode,
                                uint32_t jobFlags)
{
    return OnJob(job, [&] {
        return job->StartJob(documentName, jobId, devmode ? *devmode : kDevmodeTemplate.publicPart, jobFlags);
    });
}

void __stdcall DAPI_2k_EndJob(JobRecorder* job, uint32_t status)
{
    OnJob(job, [&] { job->EndJob(status); });
}

BOOL __stdcall DAPI_2k_StartPage(JobRecorder* job, const DEVMODEW* devmode, uint32_t value1, uint32_t value2,
                                 uint32_t value3, uint32_t resolution, uint32_t value5)
{
    return OnJob(job, [&] { return job->StartPage(devmode, {value1, value2, value3, resolution, value5}); });
}

void __stdcall DAPI_2k_FinishPage(JobRecorder* job)
{
    OnJob(job, [&] { job->FinishPage(); });
}

uint32_t __stdcall DAPI_2k_Escape(JobRecorder* job, int32_t code, uint32_t inputSize, const void* input, uint32_t,
                                  void*)
{
    if (code == kTextEscape)
        Refusable(job, [&] { job->SendText(DecodeEscapeText(static_cast<const uint8_t*>(input), inputSize)); });
    return 0;
}
