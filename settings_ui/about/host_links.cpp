#include "settings_ui/about/host_links.h"

#include "foundation/scope_exit.h"

#include <oleauto.h>

namespace
{

bool AskHost(decltype(&IHostIntegration::GetSupportLink) method, CStrBufW& address)
{
    const ScopedCom com;
    CLSID classId;
    IHostIntegration* host = nullptr;
    if (FAILED(CLSIDFromProgID(kHostIntegrationProgId, &classId)) ||
        FAILED(CoCreateInstance(classId, nullptr, CLSCTX_ALL, kHostIntegrationIid, reinterpret_cast<void**>(&host))))
        return false;
    const ScopeExit release([host] { host->Release(); });

    UniqueResource<BSTR, SysFreeString> answer;
    if (FAILED((host->*method)(answer.Put())) || TextView(answer.Get()).empty())
        return false;
    return Succeeded(address.Assign(answer.Get()));
}

} // namespace

bool GetHostSupportLink(CStrBufW& address)
{
    return AskHost(&IHostIntegration::GetSupportLink, address);
}

bool GetHostProductLink(CStrBufW& address)
{
    return AskHost(&IHostIntegration::GetProductLink, address);
}
