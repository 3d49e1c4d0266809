// Certificate properties that several dialogs show or store.
#pragma once

#include "foundation/bytes.h"
#include "foundation/text/str_buf.h"
#include "foundation/windows/handles.h"

#include <wincrypt.h>

inline void CloseCertStore(HCERTSTORE store)
{
    CertCloseStore(store, 0);
}

using UniqueCertificate = UniqueResource<PCCERT_CONTEXT, CertFreeCertificateContext>;
using UniqueCertStore = UniqueResource<HCERTSTORE, CloseCertStore>;

// Answers the size of the SHA-1 hash, or 0 without one. A buffer that is too small is left alone; the rest of a larger
// one is zeroed.
uint32_t GetCertHash(PCCERT_CONTEXT certificate, MutableByteSpan buffer);

UniqueCertificate FindCertByHash(HCERTSTORE store, ByteSpan hash);

// An attribute of the subject's name, such as szOID_COMMON_NAME; empty when there is none.
CStrBufW GetCertNameAttr(PCCERT_CONTEXT certificate, const char* oid);
