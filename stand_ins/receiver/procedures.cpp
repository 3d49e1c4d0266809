// The server side of the receiver's RPC interface.
#include "foundation/system/critical_section.h"
#include "foundation/windows/handles.h"
#include "stand_ins/receiver/switches.h"

#include "receiver_rpc.h"

#include <algorithm>
#include <atomic>
#include <sstream>

namespace
{

constexpr LONG kJobComplete = 0;
constexpr size_t kDevmodeSignatureSize = 4;

Switches g_switches;
CCriticalSection g_logLock;
std::atomic<LONG> g_lastJob;
std::atomic<int> g_polls;

// The logs are UTF-16, with a tab between the fields of a line. Other receivers may write to the same file.
template <typename... Fields>
void AppendLine(const std::wstring& path, const wchar_t* call, const Fields&... fields)
{
    if (path.empty())
        return;
    std::wostringstream line;
    line << call;
    ((line << L'\t' << fields), ...);
    line << L'\n';

    const ScopedLock lock(g_logLock);
    const UniqueHandle file(
        NullIfInvalid(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
    DWORD written = 0;
    WriteFile(file.Get(), line.view().data(), line.view().size() * sizeof(wchar_t), &written, nullptr);
}

template <typename... Fields>
void Log(const wchar_t* call, const Fields&... fields)
{
    AppendLine(g_switches.log, call, fields...);
}

// A folder, given with its closing backslash, keeps every job under the file's own name.
std::wstring KeptPath(const wchar_t* path)
{
    if (!g_switches.keepAs.ends_with(L'\\'))
        return g_switches.keepAs;
    const wchar_t* name = wcsrchr(path, L'\\');
    return g_switches.keepAs + (name ? name + 1 : path);
}

void TakeJobFile(const wchar_t* path, LONG status)
{
    const bool keep = status == kJobComplete && !g_switches.keepAs.empty();
    if (!keep || !MoveFileExW(path, KeptPath(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        DeleteFileW(path);
}

} // namespace

void ServeWith(Switches switches)
{
    g_switches = std::move(switches);
}

void LogStart(bool serves)
{
    AppendLine(g_switches.starts, serves ? L"Serves" : L"Ends", GetCurrentProcessId());
}

LONG ReceiverStartJob(const wchar_t* documentName, const wchar_t* applicationName, const wchar_t* printerName,
                      LONG jobId, LONG devmodeSize, const byte* privateDevmode, LONG processId, LONG replySize, byte*)
{
    const std::wstring signature(privateDevmode, privateDevmode + std::min<size_t>(devmodeSize, kDevmodeSignatureSize));
    Log(L"StartJob", documentName, applicationName, printerName, jobId, devmodeSize, signature, processId, replySize);
    return g_switches.refuse ? 0 : ++g_lastJob;
}

LONG ReceiverEndJob(LONG job, const wchar_t* path, LONG status)
{
    Log(L"EndJob", job, status, path);
    if (*path)
        TakeJobFile(path, status);
    return 0;
}

LONG ReceiverStartPage(LONG job)
{
    Log(L"StartPage", job);
    return 0;
}

LONG ReceiverEndPage(LONG job)
{
    Log(L"EndPage", job);
    return 0;
}

LONG ReceiverPoll(LONG job)
{
    Log(L"Poll", job);
    const int poll = ++g_polls;
    if (poll == g_switches.exitAtPoll)
        TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    return poll == g_switches.cancelAtPoll;
}

LONG ReceiverText(LONG job, const wchar_t* text)
{
    Log(L"Text", job, text);
    return 0;
}

LONG ReceiverUnused5(LONG, LONG)
{
    return 0;
}

LONG ReceiverUnused7(LONG, const wchar_t*)
{
    return 0;
}

LONG ReceiverUnused8(LONG, LONG, const byte*)
{
    return 0;
}

void* __RPC_USER MIDL_user_allocate(size_t size)
{
    return calloc(1, size);
}

void __RPC_USER MIDL_user_free(void* block)
{
    free(block);
}
