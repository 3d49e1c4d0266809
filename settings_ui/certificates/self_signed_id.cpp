#include "settings_ui/certificates/self_signed_id.h"

#include "settings_ui/certificates/pfx_file.h"
#include "settings_ui/certificates/signing_key.h"

namespace
{

using SerialNumber = std::array<BYTE, 8>; // least significant byte first

bool DrawSerialNumber(HCRYPTPROV provider, SerialNumber& serial)
{
    if (!CryptGenRandom(provider, static_cast<DWORD>(serial.size()), serial.data()))
        return false;

    // RFC 5280 4.1.2.2 wants a positive number, and DER no leading zero.
    constexpr BYTE kLargestPositive = 0x7F;
    serial.back() = std::max<BYTE>(serial.back() & kLargestPositive, 1);
    return true;
}

bool SetValidity(CERT_INFO& certificate)
{
    constexpr WORD kValidYears = 5;
    constexpr WORD kFebruary = 2;
    constexpr WORD kLeapDay = 29;

    SYSTEMTIME start;
    GetSystemTime(&start);
    SYSTEMTIME end = start;
    end.wYear += kValidYears;
    if (end.wMonth == kFebruary && end.wDay == kLeapDay)
        --end.wDay;
    return SystemTimeToFileTime(&start, &certificate.NotBefore) && SystemTimeToFileTime(&end, &certificate.NotAfter);
}

ByteBuffer EncodeKeyUsage()
{
    BYTE usage = CERT_DIGITAL_SIGNATURE_KEY_USAGE | CERT_DATA_ENCIPHERMENT_KEY_USAGE;
    const CRYPT_BIT_BLOB bits = {sizeof usage, &usage, 0};
    return EncodeObject(X509_KEY_USAGE, &bits);
}

ByteBuffer SignCertificate(HCRYPTPROV provider, ByteBuffer& name)
{
    SerialNumber serial;
    const ByteBuffer publicKey = ExportPublicKeyInfo(provider, AT_SIGNATURE);
    ByteBuffer keyUsage = EncodeKeyUsage();
    if (!DrawSerialNumber(provider, serial) || publicKey.IsEmpty() || keyUsage.IsEmpty())
        return {};

    CERT_EXTENSION extension = {const_cast<char*>(szOID_KEY_USAGE), FALSE, BlobOf(keyUsage)};
    CERT_INFO certificate = {
        .dwVersion = CERT_V3,
        .SerialNumber = {static_cast<DWORD>(serial.size()), serial.data()},
        .SignatureAlgorithm = {const_cast<char*>(szOID_RSA_SHA1RSA)},
        .Issuer = BlobOf(name),
        .Subject = BlobOf(name),
        .SubjectPublicKeyInfo = *reinterpret_cast<const CERT_PUBLIC_KEY_INFO*>(publicKey.Data()),
        .cExtension = 1,
        .rgExtension = &extension,
    };
    if (!SetValidity(certificate))
        return {};
    return FetchBytes([&](BYTE* data, DWORD* size) {
        return CryptSignAndEncodeCertificate(provider, AT_SIGNATURE, X509_ASN_ENCODING, X509_CERT_TO_BE_SIGNED,
                                             &certificate, &certificate.SignatureAlgorithm, nullptr, data, size);
    });
}

UniqueCertificate MakeLinkedCertificate(const CSigningKey& key, ByteBuffer& name)
{
    const ByteBuffer encoded = SignCertificate(key.Provider(), name);
    if (encoded.IsEmpty())
        return {};
    UniqueCertificate certificate(CertCreateCertificateContext(X509_ASN_ENCODING, encoded.Data(), encoded.Count()));
    const CRYPT_KEY_PROV_INFO location = key.Location();
    if (!certificate || !CertSetCertificateContextProperty(certificate.Get(), CERT_KEY_PROV_INFO_PROP_ID, 0, &location))
        return {};
    return certificate;
}

bool AddToPersonalStore(PCCERT_CONTEXT certificate)
{
    const UniqueCertStore store = OpenPersonalStore();
    return store &&
           CertAddCertificateContextToStore(store.Get(), certificate, CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
}

} // namespace

std::optional<DigitalId> CreateSelfSignedDigitalId(const DigitalIdRequest& request)
{
    ByteBuffer name = EncodeSubjectName(request.subject);
    CSigningKey key;
    if (name.IsEmpty() || !key.Generate(request.keyBits))
        return std::nullopt;
    const UniqueCertificate certificate = MakeLinkedCertificate(key, name);
    const std::optional<CertificateHash> hash = HashOf(certificate.Get());
    if (!hash)
        return std::nullopt;

    if (request.target == CertificateSource::File)
    {
        CStrBufW path =
            WritePfxFile(certificate.Get(), request.password.Text(), request.folder, request.subject.commonName);
        if (path.IsEmpty())
            return std::nullopt;
        return DigitalId{*hash, std::move(path), request.password};
    }
    if (!AddToPersonalStore(certificate.Get()))
        return std::nullopt;
    key.Keep();
    return DigitalId{*hash};
}
