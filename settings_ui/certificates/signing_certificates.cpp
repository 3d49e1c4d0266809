#include "settings_ui/certificates/signing_certificates.h"

#include "foundation/system/file.h"
#include "settings_ui/certificates/crypto_api.h"

#include <cryptuiapi.h>

namespace
{

ByteBuffer ReadFileContents(const wchar_t* path)
{
    CFile file;
    if (Failed(file.Open(path, FileDisposition::OpenExisting, false, FileShare::Read, FileAttributes::Normal)))
        return {};
    const StreamResult size = file.GetSize();
    ByteBuffer contents;
    if (Failed(size) || !contents.Resize(size.Value()) || file.ReadAt(0, contents.Span()) != size)
        return {};
    return contents;
}

ByteBuffer GetProperty(PCCERT_CONTEXT certificate, DWORD property)
{
    return FetchBytes(
        [&](BYTE* data, DWORD* size) { return CertGetCertificateContextProperty(certificate, property, data, size); });
}

// Some importers attach the file's key to every certificate in it, so the public halves are compared where they can be.
bool HasPrivateKey(PCCERT_CONTEXT certificate)
{
    const ByteBuffer context = GetProperty(certificate, CERT_KEY_CONTEXT_PROP_ID);
    if (context.IsEmpty())
        return !GetProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID).IsEmpty();

    const auto& key = *reinterpret_cast<const CERT_KEY_CONTEXT*>(context.Data());
    if (key.dwKeySpec == CERT_NCRYPT_KEY_SPEC)
        return true;
    ByteBuffer publicKey = ExportPublicKeyInfo(key.hCryptProv, key.dwKeySpec);
    return publicKey.IsEmpty() ||
           CertComparePublicKeyInfo(X509_ASN_ENCODING, &certificate->pCertInfo->SubjectPublicKeyInfo,
                                    reinterpret_cast<CERT_PUBLIC_KEY_INFO*>(publicKey.Data()));
}

UniqueCertificate FindSigner(HCERTSTORE store)
{
    for (PCCERT_CONTEXT certificate = nullptr; (certificate = CertEnumCertificatesInStore(store, certificate));)
    {
        if (HasPrivateKey(certificate))
            return UniqueCertificate(certificate);
    }
    return UniqueCertificate(CertEnumCertificatesInStore(store, nullptr));
}

void DeleteKeyContainers(HCERTSTORE store)
{
    for (PCCERT_CONTEXT certificate = nullptr; (certificate = CertEnumCertificatesInStore(store, certificate));)
    {
        const ByteBuffer property = GetProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID);
        if (!property.IsEmpty())
            DeleteKeyContainer(*reinterpret_cast<const CRYPT_KEY_PROV_INFO*>(property.Data()));
    }
}

bool IsRefusalOfFlags(DWORD error)
{
    return error == ERROR_INVALID_PARAMETER || error == static_cast<DWORD>(E_INVALIDARG) ||
           error == static_cast<DWORD>(NTE_BAD_FLAGS);
}

UniqueModule LoadSystemLibrary(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return UniqueModule(LoadLibraryW(FormatText(L"%s\\%s", folder, name).Text()));
}

} // namespace

std::optional<CertificateHash> HashOf(PCCERT_CONTEXT certificate)
{
    CertificateHash hash;
    return GetCertHash(certificate, hash) == hash.size() ? std::optional(hash) : std::nullopt;
}

CStrBufW DistinguishedNameOf(PCCERT_CONTEXT certificate)
{
    static constexpr std::pair<const wchar_t*, const char*> kAttributes[] = {
        {L"cn=", szOID_COMMON_NAME},      {L"c=", szOID_COUNTRY_NAME},
        {L"o=", szOID_ORGANIZATION_NAME}, {L"ou=", szOID_ORGANIZATIONAL_UNIT_NAME},
        {L"email=", szOID_RSA_emailAddr},
    };
    CStrBufW name;
    for (const auto& [label, oid] : kAttributes)
    {
        const CStrBufW value = GetCertNameAttr(certificate, oid);
        if (!value.IsEmpty())
            name.Append(FormatText(L"%s%s%s", name.IsEmpty() ? L"" : L", ", label, value.Text()));
    }
    return name;
}

UniqueCertStore OpenPersonalStore()
{
    return UniqueCertStore(CertOpenSystemStoreW(0, L"MY"));
}

UniqueCertificate LoadPfxCertificate(const wchar_t* path, const wchar_t* password)
{
    ByteBuffer contents = ReadFileContents(path);
    if (contents.IsEmpty())
        return {};
    CRYPT_DATA_BLOB blob = BlobOf(contents);
    if (const UniqueCertStore store{PFXImportCertStore(&blob, password, PKCS12_NO_PERSIST_KEY)})
        return FindSigner(store.Get());

    // Before Vista an import always stores the key.
    const UniqueCertStore store(IsRefusalOfFlags(GetLastError()) ? PFXImportCertStore(&blob, password, 0) : nullptr);
    if (!store)
        return {};
    UniqueCertificate signer = FindSigner(store.Get());
    DeleteKeyContainers(store.Get());
    return signer;
}

void ShowCertificate(HWND parent, PCCERT_CONTEXT certificate)
{
    const UniqueModule library = LoadSystemLibrary(L"cryptui.dll");
    const CRYPTUI_VIEWCERTIFICATE_STRUCTW request = {
        .dwSize = sizeof request, .hwndParent = parent, .pCertContext = certificate};
    BOOL changed = FALSE;
    if (auto* const view =
            FindExport<decltype(CryptUIDlgViewCertificateW)>(library.Get(), "CryptUIDlgViewCertificateW"))
        view(&request, &changed);
}
