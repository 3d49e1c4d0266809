// Whom a new certificate names.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/text/str_buf.h"

struct SubjectName
{
    CStrBufW commonName;
    CStrBufW organizationUnit;
    CStrBufW organization;
    CStrBufW email;
    CStrBufW country; // two letters
};

// One relative distinguished name with the attributes that are not empty, in DER. Empty on failure, and for an e-mail
// address outside ASCII, which X.509 cannot hold.
ByteBuffer EncodeSubjectName(const SubjectName& subject);
