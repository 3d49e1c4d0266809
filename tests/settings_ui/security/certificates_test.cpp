#include "tests/settings_ui/security/certificate_support.h"
#include "tests/support/files.h"
#include "tests/support/import_hook.h"

namespace
{

const test::Bytes kExported = {1, 2, 3, 4};

// Wine cannot export.
BOOL WINAPI ExportStandIn(HCERTSTORE store, CRYPT_DATA_BLOB* blob, LPCWSTR password, DWORD flags)
{
    const UniqueCertificate certificate(CertEnumCertificatesInStore(store, nullptr));
    DWORD size = 0;
    CHECK(CertGetCertificateContextProperty(certificate.Get(), CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size));
    CHECK(std::wstring(password) == L"secret");
    CHECK(flags == EXPORT_PRIVATE_KEYS);
    if (blob->pbData)
        std::ranges::copy(kExported, blob->pbData);
    blob->cbData = static_cast<DWORD>(kExported.size());
    return TRUE;
}

BOOL WINAPI WriteToFullDisk(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED)
{
    return FALSE;
}

using ImportFunction = decltype(PFXImportCertStore);

bool g_askedNotToPersist = false;

HCERTSTORE WINAPI ImportAsOldSystemsDo(CRYPT_DATA_BLOB* blob, LPCWSTR password, DWORD flags)
{
    g_askedNotToPersist |= flags == PKCS12_NO_PERSIST_KEY;
    SetLastError(ERROR_INVALID_PARAMETER);
    return flags ? nullptr : test::ImportHook<ImportFunction>::original(blob, password, flags);
}

ByteBuffer ReadPem(const char* fixture)
{
    const test::Bytes pem = test::ReadWholeFile(test::FixturePath(fixture));
    return FetchBytes([&](BYTE* data, DWORD* size) {
        return CryptStringToBinaryA(reinterpret_cast<const char*>(pem.data()), static_cast<DWORD>(pem.size()),
                                    CRYPT_STRING_BASE64HEADER, data, size, nullptr, nullptr);
    });
}

void AddEncoded(HCERTSTORE store, ByteSpan encoded, const CRYPT_KEY_PROV_INFO* key = nullptr)
{
    PCCERT_CONTEXT added = nullptr;
    REQUIRE(CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, encoded.data(),
                                             static_cast<DWORD>(encoded.size()), CERT_STORE_ADD_ALWAYS, &added));
    const UniqueCertificate owned(added);
    if (key)
        REQUIRE(CertSetCertificateContextProperty(added, CERT_KEY_PROV_INFO_PROP_ID, 0, key));
}

// Wine keeps only the signer of a file; others may list the authority first and tie the key to the signer alone.
HCERTSTORE WINAPI ImportAuthorityFirst(CRYPT_DATA_BLOB* blob, LPCWSTR password, DWORD flags)
{
    const UniqueCertStore imported(test::ImportHook<ImportFunction>::original(blob, password, flags));
    const UniqueCertificate signer(CertEnumCertificatesInStore(imported.Get(), nullptr));
    REQUIRE(test::CommonNameOf(signer) == L"Ann Lee");
    const ByteSpan signerBytes(signer.Get()->pbCertEncoded, signer.Get()->cbCertEncoded);
    const ByteBuffer authority = ReadPem("ca.pem");
    const CRYPT_KEY_PROV_INFO key = {.pwszContainerName = const_cast<wchar_t*>(L"elsewhere"),
                                     .dwKeySpec = AT_SIGNATURE};

    // A memory store may list what was added last first.
    for (const bool authorityLast : {false, true})
    {
        HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, CERT_STORE_CREATE_NEW_FLAG, nullptr);
        if (!authorityLast)
            AddEncoded(store, authority.Span());
        AddEncoded(store, signerBytes, &key);
        if (authorityLast)
            AddEncoded(store, authority.Span());
        if (test::CommonNameOf(UniqueCertificate(CertEnumCertificatesInStore(store, nullptr))) == L"Test Authority")
            return store;
        CertCloseStore(store, 0);
    }
    FAIL("no order lists the authority first");
    return nullptr;
}

void WINAPI GetLeapDay(SYSTEMTIME* time)
{
    *time = {.wYear = 2024, .wMonth = 2, .wDay = 29};
}

DigitalIdRequest FileRequest(const wchar_t* name, const std::wstring& folder)
{
    return {{.commonName = name}, 1024, CertificateSource::File, (folder + L"\\").c_str(), L"secret"};
}

UniqueCertificate CreateInStore(const SubjectName& subject, uint32_t bits = 1024)
{
    const std::optional<DigitalId> id = CreateSelfSignedDigitalId({subject, bits});
    REQUIRE(id);
    UniqueCertificate certificate = FindCertByHash(OpenPersonalStore().Get(), id->hash);
    REQUIRE(certificate);
    return certificate;
}

UniqueCertificate Load(const char* fixture, const wchar_t* password = L"secret")
{
    return LoadPfxCertificate(test::FixturePath(fixture).c_str(), password);
}

} // namespace

TEST_CASE("a PFX file gives the certificate that its key belongs to")
{
    const test::KeyStoreGuard keys;
    CHECK_FALSE(Load("alone.pfx", L"wrong"));
    CHECK_FALSE(Load("missing.pfx"));
    CHECK_FALSE(Load("large.png"));
    CHECK(DistinguishedNameOf(Load("alone.pfx").Get()).View() == L"cn=Ann Lee, c=DE, o=Firm, email=ann@example.org");
    CHECK(test::CommonNameOf(Load("chain.pfx")) == L"Ann Lee");

    // Whatever the flags say, Wine imports through the default container, which has the user's name.
    char user[MAX_PATH] = {};
    DWORD size = sizeof user;
    GetUserNameA(user, &size);
    for (const std::string& container : keys.NewContainers())
        CHECK(container == user);
}

TEST_CASE("a PFX file that lists its authority first still gives the signer")
{
    const test::KeyStoreGuard keys;
    const test::ImportHook<ImportFunction> hook(L"crypt32.dll", "PFXImportCertStore", ImportAuthorityFirst);
    CHECK(test::CommonNameOf(Load("chain.pfx")) == L"Ann Lee");
}

TEST_CASE("where an import has to store the key, it is deleted again")
{
    const test::KeyStoreGuard keys;
    const test::ImportHook<ImportFunction> hook(L"crypt32.dll", "PFXImportCertStore", ImportAsOldSystemsDo);
    CHECK(test::CommonNameOf(Load("alone.pfx")) == L"Ann Lee");
    CHECK(g_askedNotToPersist);
    CHECK(keys.NewContainers().empty());
}

TEST_CASE("an ID in the personal store signs with a key of its own")
{
    const test::KeyStoreGuard keys;
    const UniqueCertificate first = CreateInStore({.commonName = L"Ann"});
    const UniqueCertificate second = CreateInStore({.commonName = L"Ann"});
    CHECK(keys.NewContainers().size() == 2);
    CHECK_FALSE(CertCompareIntegerBlob(&first.Get()->pCertInfo->SerialNumber, &second.Get()->pCertInfo->SerialNumber));

    UniqueProvider provider;
    DWORD keySpec = 0;
    BOOL mustRelease = FALSE;
    REQUIRE(CryptAcquireCertificatePrivateKey(first.Get(), 0, nullptr, provider.Put(), &keySpec, &mustRelease));
    CERT_INFO* const info = first.Get()->pCertInfo;
    const ByteBuffer signedAnew = FetchBytes([&](BYTE* data, DWORD* size) {
        return CryptSignAndEncodeCertificate(provider.Get(), keySpec, X509_ASN_ENCODING, X509_CERT_TO_BE_SIGNED,
                                             second.Get()->pCertInfo, &info->SignatureAlgorithm, nullptr, data, size);
    });
    CHECK(CryptVerifyCertificateSignature(0, X509_ASN_ENCODING, signedAnew.Data(), signedAnew.Count(),
                                          &info->SubjectPublicKeyInfo));
}

TEST_CASE("an ID of 29 February ends on 28 February")
{
    const test::KeyStoreGuard keys;
    const test::ImportHook<decltype(GetSystemTime)> hook(L"kernel32.dll", "GetSystemTime", GetLeapDay);
    SYSTEMTIME end;
    FileTimeToSystemTime(&CreateInStore({.commonName = L"Ann"}).Get()->pCertInfo->NotAfter, &end);
    CHECK(std::tuple(end.wYear, end.wMonth, end.wDay) == std::tuple(2029, 2, 28));
}

TEST_CASE("an ID's file stays in its folder, replaces no other, and holds the only copy of the key")
{
    const test::KeyStoreGuard keys;
    const test::TempFolder temp;
    const std::wstring folder = temp / L"new\\ids";
    const test::ImportHook<decltype(PFXExportCertStore)> hook(L"crypt32.dll", "PFXExportCertStore", ExportStandIn);
    const std::pair<const wchar_t*, const wchar_t*> names[] = {
        {L"Ann", L"Ann.pfx"}, {L"ann", L"ann (2).pfx"}, {L"..\\a/b:?", L".._a_b__.pfx"}, {L"nul", L"_nul.pfx"}};
    for (const auto& [name, file] : names)
    {
        const std::optional<DigitalId> id = CreateSelfSignedDigitalId(FileRequest(name, folder));
        REQUIRE(id);
        CHECK(id->path.Text() == folder + L"\\" + file);
        CHECK(test::ReadWholeFile(id->path.Text()) == kExported);
    }
    CHECK(keys.NewContainers().empty());

    const bool created = [&] {
        const test::ImportHook<decltype(WriteFile)> full(L"kernel32.dll", "WriteFile", WriteToFullDisk);
        return CreateSelfSignedDigitalId(FileRequest(L"Bob", folder)).has_value();
    }();
    CHECK_FALSE(created);
    CHECK(test::ListFolder(folder).size() == std::size(names));
}

TEST_CASE("the system's own export leaves a file or nothing, and never a key")
{
    const test::KeyStoreGuard keys;
    const test::TempFolder folder;
    const bool created = CreateSelfSignedDigitalId(FileRequest(L"Ann", folder.Path())).has_value();
    CHECK(test::ListFolder(folder.Path()).size() == (created ? 1 : 0));
    CHECK_FALSE(CreateSelfSignedDigitalId({{.commonName = L"Ann", .email = L"\u00E4@example.org"}, 1024}));
    CHECK(keys.NewContainers().empty());
}

TEST_CASE("write an ID for openssl_test.py" * doctest::skip())
{
    const test::KeyStoreGuard keys;
    const UniqueCertificate certificate =
        CreateInStore({L"Zo\u00EB \u0141", L"R&D", L"Firm (1), Ltd.", L"zoe_l@example.org", L"DE"}, 2048);
    const std::wstring folder = _wgetenv(L"QUILLET_OUTPUT");
    test::WriteWholeFile(folder + L"/id.der", {certificate.Get()->pbCertEncoded, certificate.Get()->cbCertEncoded});
    test::WriteWholeFile(folder + L"/id.sha1", *HashOf(certificate.Get()));
}
