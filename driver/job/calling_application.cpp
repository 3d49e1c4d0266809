#include "driver/job/calling_application.h"

#include "foundation/windows/handles.h"

#include <psapi.h>
#include <rpc.h>

#include <algorithm>

namespace
{

constexpr wchar_t kPrintProxy[] = L"splwow64.exe";

// The process whose RPC call this thread is serving. Windows 2000 lacks the means to tell.
UniqueHandle OpenRpcClientProcess()
{
    using GetCallHandle = RPC_BINDING_HANDLE RPC_ENTRY();
    using InquireClientId = RPC_STATUS RPC_ENTRY(RPC_BINDING_HANDLE, unsigned long*);
    static const HMODULE runtime = GetModuleHandleW(L"rpcrt4");
    static const auto getCallHandle = FindExport<GetCallHandle>(runtime, "I_RpcGetCurrentCallHandle");
    static const auto inquireClientId = FindExport<InquireClientId>(runtime, "I_RpcBindingInqLocalClientPID");

    unsigned long processId = 0;
    if (!getCallHandle || !inquireClientId || inquireClientId(getCallHandle(), &processId) != RPC_S_OK)
        return {};
    return UniqueHandle(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
}

uint32_t GetMainModuleName(HANDLE process, std::span<wchar_t> path)
{
    // Older systems do not terminate a path that they cut short.
    const auto size = static_cast<DWORD>(path.size());
    const DWORD length = process ? std::min(GetModuleFileNameExW(process, nullptr, path.data(), size), size - 1) : 0;
    path[length] = L'\0';
    return length;
}

} // namespace

uint32_t GetCallerModuleName(std::span<wchar_t> path)
{
    if (path.empty())
        return 0;
    if (GetModuleHandleW(kPrintProxy))
        return GetMainModuleName(OpenRpcClientProcess().Get(), path);
    return GetMainModuleName(GetCurrentProcess(), path);
}
