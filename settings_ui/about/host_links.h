// The web addresses that the host application gives for itself, when it is installed.
#pragma once

#include "foundation/text/str_buf.h"
#include "foundation/windows/com.h"

inline constexpr wchar_t kHostIntegrationProgId[] = L"PDFHalcyra3.PrinterIntegration.1";

// The id under which the host publishes IHostIntegration. It differs by deployment, and is named only here.
inline constexpr IID kHostIntegrationIid = {
    0x6f1b7c52, 0x93ad, 0x4e08, {0xb5, 0x41, 0x2c, 0x7e, 0x0d, 0x9a, 0x63, 0xf4}};

// The host's interface, as far as it is called here.
struct IHostIntegration : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Slot3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Slot4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Slot5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Slot6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Slot7() = 0;
    virtual HRESULT STDMETHODCALLTYPE Slot8() = 0;
    virtual HRESULT STDMETHODCALLTYPE Slot9() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSupportLink(BSTR* address) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProductLink(BSTR* address) = 0;
};

// False leaves `address` as it is: there is no host, it fails, or it answers an empty text.
bool GetHostSupportLink(CStrBufW& address);
bool GetHostProductLink(CStrBufW& address);
