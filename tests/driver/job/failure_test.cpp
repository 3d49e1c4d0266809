#include "driver/job/receiver/receiver_process.h"
#include "stand_ins/receiver/control.h"
#include "tests/driver/job/job_rig.h"
#include "tests/support/allocations.h"
#include "tests/support/import_hook.h"

using namespace std::string_literals;

namespace
{

int g_writesLeft;

// All of the program's writes are those of the library's files.
BOOL WINAPI WriteUntilDiskIsFull(HANDLE file, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* place)
{
    if (g_writesLeft-- != 0)
        return test::ImportHook<decltype(WriteUntilDiskIsFull)>::original(file, bytes, count, written, place);
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

DWORD g_slept;

void WINAPI CountSleep(DWORD milliseconds)
{
    g_slept += milliseconds;
}

// Goes on whatever the answers are, as a careless caller would. True when all of them were good.
bool PrintEverything(JobRig& rig, int lines)
{
    static const TestBitmap large(300, 300, 6);
    const uint32_t metrics[] = {8, 1};
    const FONTOBJ font{};
    const STROBJ string{.cGlyphs = 2, .pwszOrg = L"ab"};
    const TextRefs text{};

    bool good = rig.StartJob();
    good &= rig.StartPage();
    good &= DAPI_2k_Job_AddSurf(rig.job, &large.surface, nullptr) != kNoObject;
    good &= DAPI_2k_Job_AddFont(rig.job, &font, metrics, "data", 4, 0, 0) != kNoObject;
    DAPI_2k_Job_AddStr(rig.job, &string, 1, 0, 0, 0, nullptr, nullptr);
    good &= DAPI_2k_Job_OperText(rig.job, &text, nullptr, nullptr, nullptr, nullptr, 0);
    for (int i = 0; i < lines; ++i)
        good &= rig.DrawLine();
    DAPI_2k_FinishPage(rig.job);
    DAPI_2k_EndJob(rig.job, JobRig::kComplete);
    return good;
}

} // namespace

TEST_CASE("a refused job fails and leaves no file, however the caller goes on")
{
    JobRig rig(L"--refuse");
    CHECK_FALSE(rig.StartJob());
    DAPI_2k_EndJob(rig.job, JobRig::kComplete);
    CHECK(rig.TakeLastLine() == L"EndJob\t0\t1\t"s);
    rig.CheckNothingRemains();

    CHECK_FALSE(rig.StartJob());
    CHECK_FALSE(rig.StartPage());
    CHECK_FALSE(rig.StartJob());
    CHECK(rig.TemporaryFiles().size() == 1);
    rig.FinishDriver();
    CHECK(rig.TakeCalls() == L"StartJob StartJob"s);
    rig.CheckNothingRemains();
}

TEST_CASE("a cancelled job stays cancelled although later polls answer 0")
{
    JobRig rig(L"--cancel-at 2");
    rig.StartJobAndPage();
    int drawn = 0;
    while (drawn < 1000 && rig.DrawLine())
        ++drawn;
    CHECK(drawn == 499);
    CHECK_FALSE(rig.DrawLine());

    const TransformValues transform{};
    CHECK(DAPI_2k_Job_AddXForm(rig.job, 0, &transform) == 1);
    DAPI_2k_Escape(rig.job, -5650, 4, "late", 0, nullptr);
    DAPI_2k_FinishPage(rig.job);
    CHECK(rig.DrawLine());
    CHECK_FALSE(rig.StartPage());
    CHECK(rig.TakeCalls() == L"StartJob Poll StartPage Poll Poll Poll"s);

    DAPI_2k_EndJob(rig.job, JobRig::kComplete);
    CHECK(rig.TakeLog() == std::vector{L"EndJob\t1\t1\t"s});
    rig.CheckNothingRemains();

    rig.StartJobAndPage();
    CHECK(rig.Finish().pages.size() == 1);
}

TEST_CASE("a job that its caller aborts or abandons is reported as aborted")
{
    JobRig rig;
    rig.StartJobAndPage();
    DAPI_2k_EndJob(rig.job, JobRig::kAborted);
    CHECK(rig.TakeLastLine() == L"EndJob\t1\t1\t"s);

    rig.StartJobAndPage();
    rig.FinishDriver();
    CHECK(rig.TakeLastLine() == L"EndJob\t2\t1\t"s);
    rig.CheckNothingRemains();
}

TEST_CASE("a job that is open is not started again, and goes on whole")
{
    JobRig rig;
    rig.StartJobAndPage();
    CHECK(rig.DrawLine());
    CHECK_FALSE(rig.StartJob());
    CHECK(rig.DrawLine());
    DAPI_2k_FinishPage(rig.job);
    REQUIRE(rig.StartPage());
    DAPI_2k_FinishPage(rig.job);
    const jobdump::JobFile& file = rig.Finish();
    REQUIRE(file.pages.size() == 2);
    CHECK(file.pages[0].records.size() == 2);
    const std::wstring calls = rig.TakeCalls();
    CHECK(calls.find(L"StartJob") == calls.rfind(L"StartJob"));

    rig.StartJobAndPage();
    CHECK(rig.Finish().pages.size() == 1);
}

TEST_CASE("without a receiver the start fails after ten seconds, and with one it does not wait")
{
    JobRig rig;
    g_slept = 0;
    {
        const test::ImportHook sleep(L"kernel32", "Sleep", CountSleep);
        CHECK(rig.StartJob());
        CHECK(g_slept == 0);
    }
    DAPI_2k_EndJob(rig.job, JobRig::kAborted);
    StopReceiver();

    const test::ImportHook sleep(L"kernel32", "Sleep", CountSleep);
    CHECK_FALSE(LaunchReceiver());
    CHECK_FALSE(PrintEverything(rig, 1));
    CHECK(g_slept == 10000);
    rig.CheckNothingRemains();
}

TEST_CASE("the receiver is not offered a job whose file cannot be made")
{
    JobRig rig;
    SetEnvironmentVariableW(L"TMP", L"C:\\no such folder");
    CHECK_FALSE(PrintEverything(rig, 1));
    CHECK(rig.TakeLog() == std::vector{L"EndJob\t0\t1\t"s});
}

TEST_CASE("whichever write fails, the job is aborted")
{
    JobRig rig;
    const test::ImportHook disk(L"kernel32", "WriteFile", WriteUntilDiskIsFull);
    int writes = 0;
    for (;; ++writes)
    {
        g_writesLeft = writes;
        PrintEverything(rig, 7000);
        if (g_writesLeft >= 0)
            break;
        CAPTURE(writes);
        CHECK(rig.TakeLastLine().ends_with(L"\t1\t"));
        rig.CheckNothingRemains();
    }
    CHECK(writes >= 6);
    CHECK(jobdump::ReadJobFile(test::ReadWholeFile(rig.KeptPath())).pages.at(0).records.size() == 7001);
}

TEST_CASE("when memory runs out after the start, an object is refused or the job aborted, and the rest is kept")
{
    JobRig rig;
    const TestBitmap large(300, 300, 6);
    const STROBJ string{.cGlyphs = 2, .pwszOrg = L"ab"};
    const TextRefs text{};
    for (int32_t successes = 0, failed = true; failed; ++successes)
    {
        CAPTURE(successes);
        rig.StartJobAndPage();
        JobRef surface = kNoObject;
        BOOL pending = FALSE;
        {
            const test::FailingAllocation failing(successes);
            surface = DAPI_2k_Job_AddSurf(rig.job, &large.surface, nullptr);
            pending = DAPI_2k_Job_AddStr(rig.job, &string, 1, 0, 0, 0, nullptr, nullptr);
            DAPI_2k_Job_OperText(rig.job, &text, nullptr, nullptr, nullptr, nullptr, 0);
            DAPI_2k_EndJob(rig.job, JobRig::kComplete);
            failed = test::FailingAllocation::HasFailed();
        }
        CHECK(rig.TemporaryFiles().empty());
        if (failed && rig.TakeLastLine().ends_with(L"\t1\t"))
            continue;
        const test::Bytes bytes = test::ReadWholeFile(rig.KeptPath());
        const jobdump::JobFile file = jobdump::ReadJobFile(bytes);
        constexpr uint32_t kGlyphStringFollows = 8;
        CHECK(file.surfaces.size() == (surface != kNoObject ? 1 : 0));
        CHECK(file.pages.at(0).records.at(0).param == (pending ? kGlyphStringFollows : 0));
    }
}

TEST_CASE("when memory runs out while a job starts, the job is refused or whole")
{
    JobRig rig;
    for (int32_t successes = 0, failed = true; failed; ++successes)
    {
        CAPTURE(successes);
        bool recorded = false;
        {
            const test::FailingAllocation failing(successes);
            recorded = rig.StartJob() && rig.StartPage() && rig.DrawLine();
            failed = test::FailingAllocation::HasFailed();
        }
        if (!recorded)
        {
            CHECK(failed);
            DAPI_2k_EndJob(rig.job, JobRig::kAborted);
            rig.CheckNothingRemains();
            continue;
        }
        DAPI_2k_FinishPage(rig.job);
        CHECK(rig.Finish().pages.at(0).records.size() == 1);
    }
}
