// Conversions between UTF-16, UTF-8 and the ANSI code page.
#pragma once

#include "foundation/text/str_buf.h"

// Both UTF-8 conversions return the count written, without a terminator, or the count needed when there is no room at
// all. A negative length means up to the terminator.

// Always starts with a byte-order mark and encodes each surrogate alone: names in profiles and jobs are stored so.
int32_t WideToUtf8(const wchar_t* text, int32_t length, char* out, int32_t outSize);

// Skips a byte-order mark and refuses nothing: continuation bytes are taken as they come.
int32_t Utf8ToWide(const char* text, int32_t length, wchar_t* out, int32_t outCount);

StrStatus StrBufAppendAnsiAsWide(CStrBufW& buffer, const char* text, int32_t length = kUpToTerminator);
CStrBufA WideToAnsiString(const wchar_t* text, int32_t length = kUpToTerminator);

inline CStrBufA StrBufWideToAnsi(const CStrBufW& text)
{
    return WideToAnsiString(text.Text(), text.Length());
}
