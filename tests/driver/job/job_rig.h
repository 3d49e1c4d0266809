// A driver context, a receiver in a process of its own, and a temporary folder that only they use.
#pragma once

#include "driver/devmode/layout.h"
#include "driver/exports/driver_api.h"
#include "foundation/windows/handles.h"
#include "tests/driver/settings_support.h"
#include "tests/support/files.h"
#include "tools/jobdump/reader/job_file.h"

using Words = std::vector<int32_t>;

template <>
struct doctest::StringMaker<Words>
{
    static String convert(const Words& words);
};

Words WordsOf(ByteSpan bytes);

// The type, the param and the body.
Words WordsOf(const jobdump::Record& record);

// Top-down random pixels, with spare bytes after each row.
struct TestBitmap
{
    TestBitmap(int32_t width, int32_t height, uint32_t formatClass, uint32_t seed = 1);
    TestBitmap(const TestBitmap&) = delete;

    test::Bytes pixels;
    SURFOBJ surface;
};

// The page and the line that the tests draw, in a context of their choice.
inline bool StartTestPage(JobRecorder* job, DrvDevmode& devmode)
{
    return DAPI_2k_StartPage(job, &devmode.publicPart, 1, 2, 3, 300, 5);
}
bool DrawTestLine(JobRecorder* job);

// The lines of a log that the stand-in receiver wrote, without their ends; none when there is no file.
std::vector<std::wstring> ReadReceiverLog(const std::wstring& path);

class JobRig
{
public:
    static constexpr wchar_t kPrinter[] = L"Job test printer";
    static constexpr uint32_t kComplete = 0;
    static constexpr uint32_t kAborted = 1;

    explicit JobRig(const std::wstring& receiverSwitches = L"", HANDLE printer = nullptr);
    ~JobRig();

    void StartReceiver(const std::wstring& switches = L"");
    // Ends the receiver from outside, as a user or the system would, and waits until it is gone.
    void KillReceiver();
    void FinishDriver() { DAPI_2k_FinishDrv(std::exchange(job, nullptr)); }

    bool StartJob() { return DAPI_2k_StartJob(job, L"Report", 42, &devmode.publicPart, 0); }
    bool StartPage() { return StartTestPage(job, devmode); }
    bool DrawLine() { return DrawTestLine(job); }
    void StartJobAndPage() { REQUIRE((StartJob() && StartPage())); }

    // Ends the job, and reads the file that the receiver kept. The answer lasts until the next call.
    const jobdump::JobFile& Finish();

    // The receiver's log since the last call: whole lines, the last of them, or the names of the calls alone.
    std::vector<std::wstring> TakeLog();
    std::wstring TakeLastLine();
    std::wstring TakeCalls();

    std::vector<std::wstring> TemporaryFiles() const { return test::ListFolder(m_temporary.Path()); }
    std::wstring KeptPath() const { return m_folder / L"kept.job"; }

    // The receiver got no file, and none is left.
    void CheckNothingRemains() const;

    JobRecorder* job;
    DrvDevmode devmode = kDevmodeTemplate;

private:
    test::CleanRegistry m_registry;
    UniqueHandle m_receiver; // the last one started here
    test::TempFolder m_folder;
    test::TempFolder m_temporary;
    wchar_t m_previousTemporary[MAX_PATH] = {};
    test::Bytes m_fileBytes;
    jobdump::JobFile m_file;
};
