// A new RSA key pair in a key container of its own, which is deleted again unless it is kept.
#pragma once

#include "settings_ui/certificates/crypto_api.h"

class CSigningKey
{
public:
    CSigningKey() = default;
    CSigningKey(const CSigningKey&) = delete;
    CSigningKey& operator=(const CSigningKey&) = delete;
    ~CSigningKey();

    [[nodiscard]] bool Generate(uint32_t bits);
    void Keep() { m_ownsContainer = false; }

    HCRYPTPROV Provider() const { return m_provider.Get(); }

    // What a certificate needs to find this key. It points into this object.
    CRYPT_KEY_PROV_INFO Location() const;

private:
    CStrBufW m_containerName;
    UniqueProvider m_provider;
    bool m_ownsContainer = false;
};
