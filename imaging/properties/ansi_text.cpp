/*
 * Converts property texts between the ANSI code page and the wide strings that the property list
 * takes.
 */
#include "imaging/properties/ansi_text.h"

#include "foundation/text/conversion.h"

bool PropList_SetAnsiText(PropList& list, PropKey key, const char* text, int32_t length)
{
    // A null text keeps a text that is already there.
    if (!text && PropList_GetText(list, key))
        return true;
    CStrBufW wide;
    return Succeeded(StrBufAppendAnsiAsWide(wide, text, length)) &&
           PropList_SetText(list, key, wide.Text(), wide.Length());
}

bool PropText_ToAnsi(const CStrBufW& text, std::span<char> field)
{
    const CStrBufA ansi = StrBufWideToAnsi(text);
    // `copy` returns how much it copied, which is where the terminator goes. An empty field would
    // make the limit wrap.
    field[ansi.View().copy(field.data(), field.size() - 1)] = '\0';
    // Text that converts to nothing means that the conversion failed; a truncated copy still
    // counts as success.
    return ansi.IsEmpty() == text.IsEmpty();
}
