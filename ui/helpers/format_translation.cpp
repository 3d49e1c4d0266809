#include "ui/helpers/format_translation.h"

#include "ui/helpers/translation.h"

namespace
{

// Removes the text up to the end of its next conversion, and answers that; empty when there is none.
std::wstring_view TakeConversion(std::wstring_view& format)
{
    constexpr std::wstring_view kModifiers = L"-+ #0123456789.*hlLIw";
    for (size_t start; (start = format.find(L'%')) != format.npos;)
    {
        const size_t type = std::min(format.find_first_not_of(kModifiers, start + 1), format.size() - 1);
        const std::wstring_view conversion = format.substr(start, type + 1 - start);
        format.remove_prefix(type + 1);
        if (conversion != L"%%")
            return conversion;
    }
    return {};
}

} // namespace

bool HaveSameConversions(std::wstring_view first, std::wstring_view second)
{
    for (;;)
    {
        const std::wstring_view conversion = TakeConversion(first);
        if (conversion != TakeConversion(second))
            return false;
        if (conversion.empty())
            return true;
    }
}

const wchar_t* TranslateFormat(const CUiLanguage* language, const wchar_t* format)
{
    const wchar_t* translation = Translate(language, format);
    return HaveSameConversions(TextView(format), TextView(translation)) ? translation : format;
}
