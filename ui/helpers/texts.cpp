#include "ui/helpers/texts.h"

#include "foundation/windows/win32.h"

std::wstring_view Trimmed(std::wstring_view text)
{
    constexpr std::wstring_view kBlanks = L" \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

bool TakeChar(std::wstring_view& text, wchar_t character)
{
    const bool found = text.starts_with(character);
    text.remove_prefix(found ? 1 : 0);
    return found;
}

int32_t StrBufFindFirstNotOfA(const CStrBufA& buffer, const char* set, int32_t start)
{
    if (start < 0 || start >= buffer.Length())
        return start;
    const std::string_view text = buffer.View();
    return static_cast<int32_t>(
        std::min(text.find_first_not_of(TextView(set), static_cast<size_t>(start)), text.size()));
}

int CompareTexts(const wchar_t* first, const wchar_t* second)
{
    return first && second ? lstrcmpW(first, second) : (first != nullptr) - (second != nullptr);
}
