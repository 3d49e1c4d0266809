// Callers that print at once while no receiver runs start one receiver between them, and every job reaches it once.
// The receiver is started by the library from its installation folder, as it would be on a user's machine. The test
// has a process to itself, so that no binding of an earlier test is left.
#include "driver/job/receiver/receiver_names.h"
#include "driver/registry/driver_key.h"
#include "stand_ins/receiver/control.h"
#include "tests/driver/job/job_rig.h"

#include <array>
#include <filesystem>
#include <set>

namespace
{

constexpr int kCallers = 8;
constexpr int kJobsPerCaller = 3;
constexpr int kPages = 2;
constexpr int kLinesPerPage = 20;
constexpr DWORD kPrintingLimitMilliseconds = 300'000;

struct Caller
{
    HANDLE go = nullptr;
    int index = 0;
    int goodJobs = 0;
};

std::wstring DocumentName(int caller, int job)
{
    return L"caller " + std::to_wstring(caller) + L", job " + std::to_wstring(job);
}

DWORD WINAPI Print(void* parameter)
{
    Caller& caller = *static_cast<Caller*>(parameter);
    WaitForSingleObject(caller.go, INFINITE);
    JobRecorder* const job = DAPI_2k_StartDrv(nullptr, JobRig::kPrinter);
    DrvDevmode devmode = kDevmodeTemplate;
    for (int index = 0; index < kJobsPerCaller; ++index)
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
        caller.goodJobs += good;
    }
    DAPI_2k_FinishDrv(job);
    return 0;
}

// The stand-in receiver beside the tests is the installed one, and takes its switches from the environment.
class InstalledStandIn
{
public:
    explicit InstalledStandIn(const std::wstring& switches)
    {
        StopReceiver();
        REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, kDriverKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, m_key.Put(),
                                nullptr) == ERROR_SUCCESS);
        const std::wstring folder = std::filesystem::path(test::BuiltPath("pdfLodger4v.exe")).parent_path();
        REQUIRE(RegSetValueExW(m_key.Get(), kInstallPathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                               static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS);
        SetEnvironmentVariableW(kReceiverSwitchesVariable, switches.c_str());
    }

    ~InstalledStandIn()
    {
        StopReceiver();
        SetEnvironmentVariableW(kReceiverSwitchesVariable, nullptr);
    }

private:
    test::CleanRegistry m_registry; // takes the installation folder away again
    UniqueRegKey m_key;
};

} // namespace

TEST_CASE("eight callers who print at once with no receiver running start one, and each job is kept once")
{
    const test::TempFolder folder;
    const test::TempFolder kept;
    const std::wstring starts = folder / L"starts";
    // Two backslashes before the quote stand for one, and the quote still ends the argument.
    const InstalledStandIn receiver(L"--keep \"" + kept.Path() + L"\\\\\" --starts \"" + starts + L"\"");
    REQUIRE_FALSE(OpenReceiverStopEvent());

    const UniqueHandle go(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::array<Caller, kCallers> callers;
    std::array<UniqueHandle, kCallers> threads;
    std::array<HANDLE, kCallers> waitable{};
    for (int i = 0; i < kCallers; ++i)
    {
        callers[i] = {go.Get(), i};
        threads[i] = UniqueHandle(CreateThread(nullptr, 0, Print, &callers[i], 0, nullptr));
        REQUIRE(threads[i]);
        waitable[i] = threads[i].Get();
    }
    SetEvent(go.Get());
    REQUIRE(WaitForMultipleObjects(kCallers, waitable.data(), TRUE, kPrintingLimitMilliseconds) == WAIT_OBJECT_0);

    for (const Caller& caller : callers)
        CHECK(caller.goodJobs == kJobsPerCaller);
    std::set<std::wstring> documents;
    for (const std::wstring& name : test::ListFolder(kept.Path()))
    {
        INFO("kept file ", name);
        jobdump::JobFile file;
        REQUIRE_NOTHROW(file = jobdump::ReadJobFile(test::ReadWholeFile(kept / name)));
        REQUIRE(file.strings.size() >= 2);
        CHECK(documents.insert(file.strings[1]).second);
        CHECK(file.pages.size() == kPages);
    }
    CHECK(documents.size() == kCallers * kJobsPerCaller);

    // A second receiver would leave at once and so lose no job, but the library should not have started one.
    const std::vector<std::wstring> lines = ReadReceiverLog(starts);
    REQUIRE(lines.size() == 1);
    CHECK(lines[0].starts_with(L"Serves\t"));
}
