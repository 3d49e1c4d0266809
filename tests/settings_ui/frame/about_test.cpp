#include "settings_ui/about/about_page.h"
#include "settings_ui/about/host_links.h"
#include "tests/support/sheet/sheet.h"

namespace
{

constexpr CLSID kHostClass = {0x11111111, 0x2222, 0x3333, {4, 4, 5, 5, 5, 5, 5, 5}};

// The host's object and its factory in one. It knows a product address, and answers an empty support address.
struct HostServer : IClassFactory, IHostIntegration
{
    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        *object = nullptr;
        if (id == kHostIntegrationIid)
            *object = static_cast<IHostIntegration*>(this);
        else if (id == IID_IUnknown || id == IID_IClassFactory)
            *object = static_cast<IClassFactory*>(this);
        return *object ? (AddRef(), S_OK) : E_NOINTERFACE;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID id, void** object) override { return QueryInterface(id, object); }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
    STDMETHODIMP Slot3() override { return E_NOTIMPL; }
    STDMETHODIMP Slot4() override { return E_NOTIMPL; }
    STDMETHODIMP Slot5() override { return E_NOTIMPL; }
    STDMETHODIMP Slot6() override { return E_NOTIMPL; }
    STDMETHODIMP Slot7() override { return E_NOTIMPL; }
    STDMETHODIMP Slot8() override { return E_NOTIMPL; }
    STDMETHODIMP Slot9() override { return E_NOTIMPL; }
    STDMETHODIMP GetSupportLink(BSTR* address) override { return Answer(address, L""); }
    STDMETHODIMP GetProductLink(BSTR* address) override { return Answer(address, L"https://host.example"); }

    static HRESULT Answer(BSTR* address, const wchar_t* text)
    {
        *address = SysAllocString(text);
        return S_OK;
    }

    ULONG references = 0;
};

} // namespace

TEST_CASE("the version line leaves out what is empty")
{
    const CUiLanguage english;
    CHECK(FormatVersionLine({4, 0, 1234, 0}, L"", english).View() == std::wstring_view(L"Version: 4.0 Build 1234"));
    CHECK(FormatVersionLine({4, 1, 7, 2}, L"beta", english).View() ==
          std::wstring_view(L"Version: 4.1 Build 7.2 [beta]"));
}

TEST_CASE("the host's addresses replace the built-in ones when it has any")
{
    const ScopedCom com;
    CStrBufW address = L"built in";
    SHDeleteKeyW(HKEY_CLASSES_ROOT, kHostIntegrationProgId);
    CHECK_FALSE(GetHostProductLink(address));

    test::CreateKey(HKEY_CLASSES_ROOT, std::wstring(kHostIntegrationProgId) + L"\\CLSID")
        .SetString(nullptr, L"{11111111-2222-3333-0404-050505050505}");
    HostServer server;
    DWORD cookie = 0;
    REQUIRE(CoRegisterClassObject(kHostClass, static_cast<IClassFactory*>(&server), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie) == S_OK);
    CHECK_FALSE(GetHostSupportLink(address));
    CHECK(StrBufEqualsW(address, L"built in"));
    CHECK(GetHostProductLink(address));
    CHECK(StrBufEqualsW(address, L"https://host.example"));

    CoRevokeClassObject(cookie);
    SHDeleteKeyW(HKEY_CLASSES_ROOT, kHostIntegrationProgId);
    CHECK(server.references == 0);
}
