// Callers on several threads, each with a context of its own, while the receiver is killed and started again. A job
// must then either reach the receiver whole or fail where its caller can see it. Wine's RPC run time may keep a
// connection whose call failed and turn the whole process away from later servers, so this test has a process to
// itself and does not ask that jobs come through again.
#include "stand_ins/receiver/control.h"
#include "tests/driver/job/job_rig.h"

#include <array>
#include <atomic>
#include <map>

namespace
{

constexpr int kCallers = 8;
constexpr int kPages = 3;
constexpr int kLinesPerPage = 40;
constexpr int kRestarts = 3;
constexpr DWORD kFirstJobLimitMilliseconds = 60'000;
constexpr DWORD kRestartLimitMilliseconds = 3'000;
constexpr DWORD kPrintingLimitMilliseconds = 300'000;
constexpr DWORD kPauseMilliseconds = 10;

std::atomic<bool> g_stop;

struct Caller
{
    int index = 0;
    std::vector<bool> allCallsGood; // for each job, in order
};

std::wstring DocumentName(int caller, int job)
{
    return L"caller " + std::to_wstring(caller) + L", job " + std::to_wstring(job);
}

DWORD WINAPI Print(void* parameter)
{
    Caller& caller = *static_cast<Caller*>(parameter);
    JobRecorder* const job = DAPI_2k_StartDrv(nullptr, JobRig::kPrinter);
    DrvDevmode devmode = kDevmodeTemplate;
    for (int index = 0; !g_stop; ++index)
    {
        bool good = DAPI_2k_StartJob(job, DocumentName(caller.index, index).c_str(), index, &devmode.publicPart, 0);
        for (int page = 0; page < kPages; ++page)
        {
            good &= StartTestPage(job, devmode);
            for (int i = 0; i < kLinesPerPage; ++i)
                good &= DrawTestLine(job);
            DAPI_2k_FinishPage(job);
        }
        DAPI_2k_EndJob(job, JobRig::kComplete);
        caller.allCallsGood.push_back(good);
    }
    DAPI_2k_FinishDrv(job);
    return 0;
}

// Waits until the receiver has kept another file, or for a while.
void AwaitAnotherKeptFile(const test::TempFolder& kept, DWORD limitMilliseconds = kRestartLimitMilliseconds)
{
    const size_t keptBefore = test::ListFolder(kept.Path()).size();
    const DWORD start = GetTickCount();
    while (test::ListFolder(kept.Path()).size() == keptBefore && GetTickCount() - start < limitMilliseconds)
        Sleep(kPauseMilliseconds);
}

} // namespace

TEST_CASE("eight callers at once get whole jobs or failed ones while the receiver ends and starts again")
{
    const test::TempFolder kept;
    // Two backslashes before the quote stand for one, and the quote still ends the argument.
    const std::wstring switches = L"--keep \"" + kept.Path() + L"\\\\\"";
    JobRig rig(switches);

    std::array<Caller, kCallers> callers;
    std::array<UniqueHandle, kCallers> threads;
    std::array<HANDLE, kCallers> waitable{};
    for (int i = 0; i < kCallers; ++i)
    {
        callers[i].index = i;
        threads[i] = UniqueHandle(CreateThread(nullptr, 0, Print, &callers[i], 0, nullptr));
        REQUIRE(threads[i]);
        waitable[i] = threads[i].Get();
    }

    // Each restart comes once the receiver has kept another job, so that it falls in the middle of the printing. The
    // first job may be slow on a busy machine, and the later ones may never come, as said above. The receiver is
    // killed rather than asked to stop, since under Wine a process that ends itself while other threads are busy in
    // calls may never finish ending, and its callers then wait for answers for ever.
    AwaitAnotherKeptFile(kept, kFirstJobLimitMilliseconds);
    for (int restart = 0; restart < kRestarts; ++restart)
    {
        rig.KillReceiver();
        rig.StartReceiver(switches);
        AwaitAnotherKeptFile(kept);
    }
    g_stop = true;
    REQUIRE(WaitForMultipleObjects(kCallers, waitable.data(), TRUE, kPrintingLimitMilliseconds) == WAIT_OBJECT_0);

    std::map<std::wstring, std::pair<int, int>> documents;
    for (const Caller& caller : callers)
        for (int job = 0; job < static_cast<int>(caller.allCallsGood.size()); ++job)
            documents[DocumentName(caller.index, job)] = {caller.index, job};

    const std::vector<std::wstring> files = test::ListFolder(kept.Path());
    CHECK_FALSE(files.empty());
    for (const std::wstring& name : files)
    {
        INFO("kept file ", name);
        jobdump::JobFile file;
        REQUIRE_NOTHROW(file = jobdump::ReadJobFile(test::ReadWholeFile(kept / name)));
        REQUIRE(file.strings.size() >= 2);
        const auto job = documents.extract(file.strings[1]);
        REQUIRE_FALSE(job.empty()); // each job was kept at most once
        const auto [caller, index] = job.mapped();
        CHECK(callers[caller].allCallsGood[index]);
        REQUIRE(file.pages.size() == kPages);
        for (const jobdump::Page& page : file.pages)
            CHECK(page.records.size() == kLinesPerPage);
    }
    CHECK(rig.TemporaryFiles().empty());
}
