// Reading the registry.
#pragma once

#include "foundation/text/str_buf.h"
#include "foundation/windows/handles.h"

// Empty unless the value exists and is a REG_SZ.
CStrBufW ReadRegStringValue(HKEY key, const wchar_t* name);
CStrBufW ReadRegStringValue(HKEY parent, const wchar_t* keyPath, const wchar_t* name);
