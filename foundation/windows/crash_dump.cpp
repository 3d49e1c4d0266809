// The export with which a crash handler has rundll32 write a minidump of the crashed process.

#include "foundation/system/file.h"
#include "foundation/windows/handles.h"

#include <dbghelp.h>
#include <psapi.h>

#include <cstdio>

namespace
{

struct DumpRequest
{
    DWORD processId = 0;
    DWORD threadId = 0;
    int64_t exceptionPointers = 0; // an address in that process
};

bool ParseRequest(const wchar_t* commandLine, DumpRequest& request)
{
    return commandLine && __ms_swscanf(commandLine, L"%d;%d;%I64d", &request.processId, &request.threadId,
                                       &request.exceptionPointers) == 3;
}

bool MakeDumpPath(HANDLE process, CStrBufW& path)
{
    wchar_t program[MAX_PATH + 1] = {};
    if (!GetModuleBaseNameW(process, nullptr, program, MAX_PATH) || Failed(GetTempFolder(path)))
        return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const CStrBufW name = FormatText(L"%s.%016I64x.dmp", program, std::bit_cast<uint64_t>(now));
    return !name.IsEmpty() && Succeeded(path.Append(name));
}

bool WriteDump(const DumpRequest& request)
{
    // Loaded on demand, because the dbghelp.dll that comes with Windows 2000 lacks the function.
    const UniqueModule dbghelp(LoadLibraryW(L"dbghelp.dll"));
    const auto writeMiniDump = FindExport<decltype(MiniDumpWriteDump)>(dbghelp.Get(), "MiniDumpWriteDump");
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, request.processId));
    CStrBufW path;
    CFile file;
    if (!writeMiniDump || !process || !MakeDumpPath(process.Get(), path) ||
        Failed(file.Open(path.Text(), FileDisposition::CreateAlways, true, FileShare::None, FileAttributes::Normal)))
        return false;

    MINIDUMP_EXCEPTION_INFORMATION exception{
        .ThreadId = request.threadId,
        .ExceptionPointers = reinterpret_cast<EXCEPTION_POINTERS*>(static_cast<uintptr_t>(request.exceptionPointers)),
        .ClientPointers = TRUE};
    return writeMiniDump(process.Get(), request.processId, file.Handle(), MiniDumpNormal,
                         request.exceptionPointers != 0 ? &exception : nullptr, nullptr, nullptr);
}

} // namespace

// The command line is "process id;thread id;address of the exception pointers", in decimal.
extern "C" int __stdcall WriteDumpW(HWND, HINSTANCE, const wchar_t* commandLine, int)
{
    DumpRequest request;
    return ParseRequest(commandLine, request) && WriteDump(request);
}
