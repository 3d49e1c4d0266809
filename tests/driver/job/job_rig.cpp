#include "tests/driver/job/job_rig.h"

#include "stand_ins/receiver/control.h"

#include <sstream>

doctest::String doctest::StringMaker<Words>::convert(const Words& words)
{
    std::string text;
    for (const int32_t word : words)
        text += std::to_string(word) + ' ';
    return text.c_str();
}

Words WordsOf(ByteSpan bytes)
{
    Words words(bytes.size() / sizeof(int32_t));
    std::memcpy(words.data(), bytes.data(), words.size() * sizeof(int32_t));
    return words;
}

Words WordsOf(const jobdump::Record& record)
{
    Words words = WordsOf(record.body.Rest());
    words.insert(words.begin(), {static_cast<int32_t>(record.type), static_cast<int32_t>(record.param)});
    return words;
}

TestBitmap::TestBitmap(int32_t width, int32_t height, uint32_t formatClass, uint32_t seed)
{
    const int32_t stride = width * 4 + 8;
    pixels = test::RandomBytes(stride * height, seed);
    surface = {.sizlBitmap = {width, height},
               .cjBits = static_cast<uint32_t>(pixels.size()),
               .pvBits = pixels.data(),
               .pvScan0 = pixels.data(),
               .lDelta = stride,
               .iBitmapFormat = formatClass,
               .fjBitmap = kBitmapTopDown};
}

JobRig::JobRig(const std::wstring& receiverSwitches, HANDLE printer) : job(DAPI_2k_StartDrv(printer, kPrinter))
{
    StartReceiver(receiverSwitches);
    GetEnvironmentVariableW(L"TMP", m_previousTemporary, MAX_PATH);
    SetEnvironmentVariableW(L"TMP", m_temporary.Path().c_str());
}

JobRig::~JobRig()
{
    FinishDriver();
    StopReceiver();
    SetEnvironmentVariableW(L"TMP", m_previousTemporary);
}

void JobRig::StartReceiver(const std::wstring& switches)
{
    StopReceiver();
    std::wstring line =
        L"receiver --no-window --keep \"" + KeptPath() + L"\" --log \"" + m_folder / L"log" + L"\" " + switches;
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION started;
    REQUIRE(CreateProcessW(test::BuiltPath("pdfLodger4v.exe").c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &started));
    m_receiver = UniqueHandle(started.hProcess);
    const UniqueHandle thread(started.hThread);
    while (!OpenReceiverStopEvent())
        REQUIRE(WaitForSingleObject(m_receiver.Get(), 10) == WAIT_TIMEOUT);
}

void JobRig::KillReceiver()
{
    constexpr DWORD kLimitMilliseconds = 30'000;
    REQUIRE(m_receiver);
    TerminateProcess(m_receiver.Get(), EXIT_FAILURE);
    REQUIRE(WaitForSingleObject(m_receiver.Get(), kLimitMilliseconds) == WAIT_OBJECT_0);
    m_receiver = UniqueHandle();
}

bool DrawTestLine(JobRecorder* job)
{
    const RECTL line{1, 2, 3, 4};
    return DAPI_2k_Job_OperLineTo(job, kNoObject, kNoObject, nullptr, &line, nullptr, R2_COPYPEN);
}

const jobdump::JobFile& JobRig::Finish()
{
    DAPI_2k_EndJob(job, kComplete);
    CHECK(TemporaryFiles().empty());
    m_fileBytes = test::ReadWholeFile(KeptPath());
    DeleteFileW(KeptPath().c_str());
    return m_file = jobdump::ReadJobFile(m_fileBytes);
}

std::vector<std::wstring> ReadReceiverLog(const std::wstring& path)
{
    if (!test::FileExists(path))
        return {};
    const test::Bytes bytes = test::ReadWholeFile(path);
    std::wistringstream text(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2));
    std::vector<std::wstring> lines;
    for (std::wstring line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::wstring> JobRig::TakeLog()
{
    const std::wstring path = m_folder / L"log";
    std::vector<std::wstring> lines = ReadReceiverLog(path);
    DeleteFileW(path.c_str());
    return lines;
}

std::wstring JobRig::TakeLastLine()
{
    const std::vector<std::wstring> lines = TakeLog();
    return lines.empty() ? L"" : lines.back();
}

std::wstring JobRig::TakeCalls()
{
    std::wstring calls;
    for (const std::wstring& line : TakeLog())
        calls += (calls.empty() ? L"" : L" ") + line.substr(0, line.find(L'\t'));
    return calls;
}

void JobRig::CheckNothingRemains() const
{
    CHECK(TemporaryFiles().empty());
    CHECK_FALSE(test::FileExists(KeptPath()));
}
