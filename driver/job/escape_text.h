// The text that an application sends to the receiver through a printer escape.
#pragma once

#include "foundation/text/str_buf.h"

inline constexpr int32_t kTextEscape = -5650;

// The escape does not name its encoding, so it is guessed: UTF-16 when there is a byte-order mark or the second byte
// is 0, else ANSI. A size of 0xFFFFFFFF stands for a terminated ANSI text.
CStrBufW DecodeEscapeText(const uint8_t* input, uint32_t size);
