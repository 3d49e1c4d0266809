// The name that a template gives to a saved document.
#pragma once

#include "foundation/text/str_buf.h"

// Macros take their sample values. Characters that no file name may hold become underscores, but backslashes stay.
CStrBufW MakePdfFileName(const wchar_t* nameTemplate);
