/*
 * Expands the macros, adds the extension and only then replaces forbidden characters, so that
 * those from macro values are caught too: 10:30 becomes 10_30.pdf.
 */
#include "settings_ui/pages/save/pdf_file_name.h"

#include "driver/settings/text_macros.h"

#include <algorithm>

CStrBufW MakePdfFileName(const wchar_t* nameTemplate)
{
    constexpr std::wstring_view kForbidden = L"\"*/:<>?|";
    CStrBufW name = StrBufConcatW(ExpandTextMacros(nameTemplate), L".pdf");
    std::replace_if(
        name.Data(), name.Data() + name.Length(), [&](wchar_t c) { return kForbidden.find(c) != kForbidden.npos; },
        L'_');
    return name;
}
