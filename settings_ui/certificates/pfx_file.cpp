#include "settings_ui/certificates/pfx_file.h"

#include "foundation/system/file.h"
#include "foundation/windows/folders.h"
#include "settings_ui/certificates/crypto_api.h"
#include "ui/helpers/paths.h"
#include "ui/helpers/texts.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace
{

ByteBuffer ExportWithKey(PCCERT_CONTEXT certificate, const wchar_t* password)
{
    const UniqueCertStore store(CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, CERT_STORE_CREATE_NEW_FLAG, nullptr));
    if (!store || !CertAddCertificateContextToStore(store.Get(), certificate, CERT_STORE_ADD_REPLACE_EXISTING, nullptr))
        return {};
    return FetchBytes([&](BYTE* data, DWORD* size) {
        CRYPT_DATA_BLOB blob = {*size, data};
        const bool exported = PFXExportCertStore(store.Get(), &blob, password, EXPORT_PRIVATE_KEYS);
        *size = blob.cbData;
        return exported;
    });
}

// Such a name means the device, whatever folder or extension comes with it.
bool IsDeviceName(std::wstring_view name)
{
    const CStrBufW stem(Trimmed(name.substr(0, name.find(L'.'))));
    return PathMatchSpecW(stem.Text(), L"CON;PRN;AUX;NUL;COM?;LPT?");
}

CStrBufW ToFileName(const CStrBufW& text)
{
    constexpr std::wstring_view kForbidden = L"\\/:*?\"<>|";
    CStrBufW name = StrBufConcatW(IsDeviceName(text) ? L"_" : L"", text);
    const auto isForbidden = [&](wchar_t c) { return c < L' ' || kForbidden.find(c) != kForbidden.npos; };
    std::replace_if(name.Data(), name.Data() + name.Length(), isForbidden, L'_');
    return name;
}

CStrBufW FindUnusedPath(const CStrBufW& folder, const CStrBufW& name)
{
    CStrBufW path = FormatText(L"%s%s.pfx", folder.Text(), name.Text());
    for (int number = 2; GetFileAttributesW(path.Text()) != INVALID_FILE_ATTRIBUTES; ++number)
        path = FormatText(L"%s%s (%d).pfx", folder.Text(), name.Text(), number);
    return path;
}

bool WriteNewFile(const wchar_t* path, ByteSpan contents)
{
    CFile file;
    if (Failed(file.Open(path, FileDisposition::CreateNew, true, FileShare::None, FileAttributes::Normal)))
        return false;
    if (file.WriteAt(0, contents).Value() == std::ssize(contents))
        return true;
    file.Close();
    RemoveFile(path);
    return false;
}

} // namespace

CStrBufW GetDigitalIdFolder()
{
    const CStrBufW documents = GetSpecialFolderText(CSIDL_PERSONAL);
    if (documents.IsEmpty())
        return {};
    return FormatText(L"%s%sBrimvale Software\\PDF-Quillet\\Security\\", documents.Text(),
                      documents.View().ends_with(L'\\') ? L"" : L"\\");
}

CStrBufW WritePfxFile(PCCERT_CONTEXT certificate, const wchar_t* password, const CStrBufW& folder,
                      const CStrBufW& owner)
{
    const ByteBuffer contents = ExportWithKey(certificate, password);
    if (contents.IsEmpty() || folder.IsEmpty() || !CreateDirectoryTree(folder.Text()))
        return {};
    CStrBufW path = FindUnusedPath(folder, ToFileName(owner));
    return WriteNewFile(path.Text(), contents.Span()) ? std::move(path) : CStrBufW();
}
