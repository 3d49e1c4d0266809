#include "driver/job/escape_text.h"

#include "foundation/bytes.h"
#include "foundation/text/conversion.h"

namespace
{

constexpr uint32_t kTerminatedText = UINT32_MAX;
constexpr uint16_t kByteOrderMark = 0xFEFF;

bool LooksWide(const uint8_t* input, uint32_t size)
{
    return size > sizeof(wchar_t) &&
           (input[1] == 0 || LoadLe<uint16_t>(input) == kByteOrderMark || LoadBe<uint16_t>(input) == kByteOrderMark);
}

} // namespace

CStrBufW DecodeEscapeText(const uint8_t* input, uint32_t size)
{
    CStrBufW text;
    if (!input || size == 0 || (size > INT32_MAX && size != kTerminatedText))
        return text;

    if (size == kTerminatedText)
        StrBufAppendAnsiAsWide(text, reinterpret_cast<const char*>(input));
    else if (LooksWide(input, size))
        StrBufAssignW(text, reinterpret_cast<const wchar_t*>(input), static_cast<int32_t>(size / sizeof(wchar_t)));
    else
        StrBufAppendAnsiAsWide(text, reinterpret_cast<const char*>(input), static_cast<int32_t>(size));
    return text;
}
