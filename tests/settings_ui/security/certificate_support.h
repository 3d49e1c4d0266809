// Looks into the user's key store, and keeps it as it was.
#pragma once

#include "settings_ui/certificates/crypto_api.h"
#include "settings_ui/certificates/self_signed_id.h"
#include "tests/support/test.h"

#include <set>
#include <vector>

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

// In the order in which the store lists them.
inline std::vector<CertificateHash> ListPersonalCertificates()
{
    const UniqueCertStore store = OpenPersonalStore();
    std::vector<CertificateHash> hashes;
    for (PCCERT_CONTEXT certificate = nullptr; (certificate = CertEnumCertificatesInStore(store.Get(), certificate));)
        hashes.push_back(*HashOf(certificate));
    return hashes;
}

inline std::set<CertificateHash> PersonalCertificates()
{
    const std::vector<CertificateHash> listed = ListPersonalCertificates();
    return {listed.begin(), listed.end()};
}

// Wine 8 answers that it deleted a certificate of the personal store, but keeps the registry key that holds it.
inline void DeletePersonalCertificate(const CertificateHash& hash)
{
    CertDeleteCertificateFromStore(FindCertByHash(OpenPersonalStore().Get(), hash).Release());
    std::wstring key = L"Software\\Microsoft\\SystemCertificates\\MY\\Certificates\\";
    for (const uint8_t byte : hash)
        key += FormatText(L"%02X", byte).Text();
    RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
}

// Removes the personal certificates and the key containers that were added while it lived.
class KeyStoreGuard
{
public:
    ~KeyStoreGuard()
    {
        for (const CertificateHash& hash : PersonalCertificates())
        {
            if (!m_certificates.contains(hash))
                DeletePersonalCertificate(hash);
        }
        HCRYPTPROV unused = 0;
        for (const std::string& name : NewContainers())
            CryptAcquireContextA(&unused, name.c_str(), nullptr, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
    }

    std::set<std::string> NewContainers() const
    {
        std::set<std::string> names = KeyContainers();
        std::erase_if(names, [this](const std::string& name) { return m_containers.contains(name); });
        return names;
    }

private:
    std::set<std::string> m_containers = KeyContainers();
    std::set<CertificateHash> m_certificates = PersonalCertificates();
};

inline std::wstring CommonNameOf(const UniqueCertificate& certificate)
{
    return GetCertNameAttr(certificate.Get(), szOID_COMMON_NAME).Text();
}

} // namespace test
