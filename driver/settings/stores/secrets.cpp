#include "driver/settings/stores/secrets.h"

#include "driver/settings/tree/param_value.h"
#include "foundation/windows/win32.h"

#include <wincrypt.h>

namespace
{

DATA_BLOB BlobOf(const void* data, size_t size)
{
    return {static_cast<DWORD>(size), static_cast<BYTE*>(const_cast<void*>(data))};
}

// A blob that the system allocates.
struct OutputBlob : DATA_BLOB
{
    OutputBlob() : DATA_BLOB{} {}
    OutputBlob(const OutputBlob&) = delete;
    OutputBlob& operator=(const OutputBlob&) = delete;

    ~OutputBlob()
    {
        SecureZeroMemory(pbData, cbData);
        LocalFree(pbData);
    }
};

} // namespace

ResultCode ProtectSecret(std::wstring_view text, SecretScope scope, ByteBuffer& sealed)
{
    DATA_BLOB plain = BlobOf(text.data(), text.size() * sizeof(wchar_t));
    OutputBlob output;
    const DWORD flags = CRYPTPROTECT_UI_FORBIDDEN | (scope == SecretScope::Machine ? CRYPTPROTECT_LOCAL_MACHINE : 0);
    if (!CryptProtectData(&plain, L"", nullptr, nullptr, nullptr, flags, &output)) // Windows 2000 needs a description
        return LastSystemResult();
    return sealed.Assign({output.pbData, output.cbData}) ? kOk : kParamOutOfMemory;
}

ResultCode UnprotectSecret(ByteSpan sealed, CStrBufW& text)
{
    DATA_BLOB input = BlobOf(sealed.data(), sealed.size());
    OutputBlob plain;
    if (!CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain))
        return LastSystemResult();
    const std::wstring_view view(reinterpret_cast<const wchar_t*>(plain.pbData), plain.cbData / sizeof(wchar_t));
    return Failed(text.Assign(view)) ? kParamOutOfMemory : kOk;
}
