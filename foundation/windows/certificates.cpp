#include "foundation/windows/certificates.h"

#include <algorithm>

uint32_t GetCertHash(PCCERT_CONTEXT certificate, MutableByteSpan buffer)
{
    DWORD size = 0;
    if (!certificate || !CertGetCertificateContextProperty(certificate, CERT_SHA1_HASH_PROP_ID, nullptr, &size))
        return 0;
    if (buffer.size() < size)
        return size;
    std::ranges::fill(buffer, uint8_t{0});
    return CertGetCertificateContextProperty(certificate, CERT_SHA1_HASH_PROP_ID, buffer.data(), &size) ? size : 0;
}

UniqueCertificate FindCertByHash(HCERTSTORE store, ByteSpan hash)
{
    if (!store || hash.empty())
        return {};
    const CRYPT_HASH_BLOB blob{static_cast<DWORD>(hash.size()), const_cast<uint8_t*>(hash.data())};
    return UniqueCertificate(CertFindCertificateInStore(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                                        CERT_FIND_SHA1_HASH, &blob, nullptr));
}

CStrBufW GetCertNameAttr(PCCERT_CONTEXT certificate, const char* oid)
{
    const auto read = [&](wchar_t* text, int32_t size) {
        return static_cast<int32_t>(
            CertGetNameStringW(certificate, CERT_NAME_ATTR_TYPE, 0, const_cast<char*>(oid), text, size));
    };
    CStrBufW text;
    const int32_t length = certificate ? read(nullptr, 0) - 1 : 0;
    if (length > 0 && Succeeded(text.Reserve(length)))
        text.SetLength(read(text.Data(), text.Capacity()) - 1);
    return text;
}
