// The PFX files that the user's own digital IDs are kept in.
#pragma once

#include "foundation/windows/certificates.h"

// Ends in a backslash, and need not exist yet. Empty when the user has no documents folder.
CStrBufW GetDigitalIdFolder();

// Writes a certificate with its private key into a new file of the folder, which is made if need be. The file is named
// after `owner` as far as that makes a file name which is still free. Answers its path, or an empty text on failure.
CStrBufW WritePfxFile(PCCERT_CONTEXT certificate, const wchar_t* password, const CStrBufW& folder,
                      const CStrBufW& owner);
