// Owners and calling patterns for the CryptoAPI.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/windows/certificates.h"

inline void ReleaseProvider(HCRYPTPROV provider)
{
    CryptReleaseContext(provider, 0);
}

using UniqueProvider = UniqueResource<HCRYPTPROV, ReleaseProvider>;
using UniqueCryptKey = UniqueResource<HCRYPTKEY, CryptDestroyKey>;

// For a `call(data, &size)` that is asked for the size first. Empty when it fails.
ByteBuffer FetchBytes(const auto& call)
{
    DWORD size = 0;
    ByteBuffer bytes;
    if (!call(nullptr, &size) || !bytes.Resize(size) || !call(bytes.Data(), &size))
        return {};
    bytes.Truncate(size);
    return bytes;
}

inline CRYPT_DATA_BLOB BlobOf(ByteBuffer& bytes)
{
    return {bytes.Count(), bytes.Data()};
}

inline ByteBuffer EncodeObject(const char* type, const void* object)
{
    return FetchBytes([&](BYTE* data, DWORD* size) {
        return CryptEncodeObject(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, type, object, data, size);
    });
}

// A CERT_PUBLIC_KEY_INFO, followed by what it points to.
inline ByteBuffer ExportPublicKeyInfo(HCRYPTPROV provider, DWORD keySpec)
{
    return FetchBytes([&](BYTE* data, DWORD* size) {
        return CryptExportPublicKeyInfo(provider, keySpec, X509_ASN_ENCODING,
                                        reinterpret_cast<CERT_PUBLIC_KEY_INFO*>(data), size);
    });
}

inline void DeleteKeyContainer(const CRYPT_KEY_PROV_INFO& container)
{
    // No name would mean the user's default container.
    HCRYPTPROV unused = 0;
    if (!TextView(container.pwszContainerName).empty())
        CryptAcquireContextW(&unused, container.pwszContainerName, container.pwszProvName, container.dwProvType,
                             CRYPT_DELETEKEYSET | (container.dwFlags & CRYPT_MACHINE_KEYSET));
}
