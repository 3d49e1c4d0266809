// The system's own texts for its error numbers.
#pragma once

#include "foundation/text/str_buf.h"

// Empty when the system has none.
CStrBufA GetSystemErrorText(uint32_t error);
