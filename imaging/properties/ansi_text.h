// Text properties for the formats whose files hold texts in the ANSI code page.
#pragma once

#include "foundation/text/conversion.h"
#include "imaging/properties/prop_list.h"

// False, with nothing changed, when memory is out.
inline bool PropList_SetAnsiText(PropList& list, PropKey key, const char* text, int32_t length = kUpToTerminator)
{
    CStrBufW wide;
    return Succeeded(StrBufAppendAnsiAsWide(wide, text, length)) &&
           PropList_SetText(list, key, wide.Text(), wide.Length());
}
