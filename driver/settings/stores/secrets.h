// Passwords as the registry keeps them: under the platform's data protection.
#pragma once

#include "foundation/bytes.h"
#include "foundation/memory/array.h"
#include "foundation/result.h"
#include "foundation/text/str_buf.h"

enum class SecretScope
{
    User,
    Machine,
};

ResultCode ProtectSecret(std::wstring_view text, SecretScope scope, ByteBuffer& sealed);
ResultCode UnprotectSecret(ByteSpan sealed, CStrBufW& text);
