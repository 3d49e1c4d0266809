// Makes a digital ID: an RSA key, and a certificate for it that is signed with itself and valid for five years.
#pragma once

#include "settings_ui/certificates/signing_certificates.h"
#include "settings_ui/certificates/subject_name.h"

// The values are those of the key "DigiSig.Store".
enum class CertificateSource : int32_t
{
    PersonalStore,
    File,
};

struct DigitalIdRequest
{
    SubjectName subject;
    uint32_t keyBits = 0;
    CertificateSource target = CertificateSource::PersonalStore;
    CStrBufW folder; // for a file, as is the password
    CStrBufW password;
};

struct DigitalId
{
    CertificateHash hash = {};
    CStrBufW path; // for a file, as is the password
    CStrBufW password;
};

// A failure leaves nothing behind. The key of an ID in a file exists only there.
std::optional<DigitalId> CreateSelfSignedDigitalId(const DigitalIdRequest& request);
