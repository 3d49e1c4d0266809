// Text properties for the formats that store their texts in the ANSI code page.
#pragma once

#include "imaging/properties/prop_list.h"

// Replaces a value of any type; a null text only makes sure that the key holds a text. False when memory is out.
bool PropList_SetAnsiText(PropList& list, PropKey key, const char* text, int32_t length = kUpToTerminator);

// Copies what fits, and a terminator, into a field that is not empty. False when memory is out.
bool PropText_ToAnsi(const CStrBufW& text, std::span<char> field);
