// The certificates that a document can be signed with: those of the user's personal store, and those of PFX files.
#pragma once

#include "foundation/windows/certificates.h"

#include <array>
#include <optional>

using CertificateHash = std::array<uint8_t, 20>; // SHA-1

std::optional<CertificateHash> HashOf(PCCERT_CONTEXT certificate);

// "cn=Ann Lee, c=DE, o=Firm, ou=Sales, email=ann@example.org", without the attributes that the subject lacks.
CStrBufW DistinguishedNameOf(PCCERT_CONTEXT certificate);

UniqueCertStore OpenPersonalStore();

// The certificate to which the file's private key belongs, or else its first. Empty when the file cannot be read or the
// password is wrong. The key is not left in the user's key store.
UniqueCertificate LoadPfxCertificate(const wchar_t* path, const wchar_t* password);

// Runs the system's certificate viewer.
void ShowCertificate(HWND parent, PCCERT_CONTEXT certificate);
