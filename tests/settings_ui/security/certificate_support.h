// Looks into the user's key store, and keeps it as it was.
#pragma once

#include "settings_ui/certificates/crypto_api.h"
#include "settings_ui/certificates/self_signed_id.h"
#include "tests/support/test.h"

#include <set>

namespace test
{

inline std::set<std::string> KeyContainers()
{
    UniqueProvider provider;
    REQUIRE(CryptAcquireContextW(provider.Put(), nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
    std::set<std::string> names;
    for (DWORD flags = CRYPT_FIRST;; flags = CRYPT_NEXT)
    {
        char name[MAX_PATH + 1] = {};
        DWORD size = sizeof name;
        if (!CryptGetProvParam(provider.Get(), PP_ENUMCONTAINERS, reinterpret_cast<BYTE*>(name), &size, flags))
            return names;
        names.insert(name);
    }
}

// Removes the personal certificates and all key containers, when it begins and when it ends.
struct CleanKeyStore
{
    CleanKeyStore() { Clean(); }
    ~CleanKeyStore() { Clean(); }

    static void Clean()
    {
        const UniqueCertStore store = OpenPersonalStore();
        while (const PCCERT_CONTEXT certificate = CertEnumCertificatesInStore(store.Get(), nullptr))
            REQUIRE(CertDeleteCertificateFromStore(certificate));
        HCRYPTPROV unused = 0;
        for (const std::string& name : KeyContainers())
            CryptAcquireContextA(&unused, name.c_str(), nullptr, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
    }
};

inline std::wstring CommonNameOf(const UniqueCertificate& certificate)
{
    return GetCertNameAttr(certificate.Get(), szOID_COMMON_NAME).Text();
}

} // namespace test
