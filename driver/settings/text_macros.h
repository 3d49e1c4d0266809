// The placeholders of file names, headers and footers: "%[DocName]", or with a parameter "%[Date:yyyy-MM-dd]".
#pragma once

#include "foundation/language/ui_language.h"
#include "foundation/text/str_buf.h"
#include "foundation/windows/handles.h"

#include <optional>

enum class TextMacro : uint32_t
{
    AppName,
    DocName,
    DocPath,
    Date,
    Year,
    Month,
    Day,
    Time,
    Hour,
    Minute,
    Second,
    Computer,
    User,
    Page,
    Pages,
    Env,
};

// What the caller knows about the document. A null text gives a sample, and a null time the present.
struct MacroValues
{
    const wchar_t* appName = nullptr;
    const wchar_t* docName = nullptr;
    const wchar_t* docPath = nullptr;
    const SYSTEMTIME* time = nullptr;
    int32_t page = 1;
    int32_t pages = 0;                 // below 1: not known
    const wchar_t* envOrder = nullptr; // where variables are sought: (U)ser, (A)pplication, (M)achine
};

CStrBufW ExpandTextMacros(const wchar_t* text, const MacroValues& values = {});

// One macro by its name in any case; empty for an unknown name. The parameter may be null.
CStrBufW ExpandMacro(const MacroValues& values, std::wstring_view name, const wchar_t* parameter);

// The name that stands between "%[" and "]".
const wchar_t* MacroName(TextMacro macro);

// A popup menu of the macros, which the caller destroys.
[[nodiscard]] HMENU BuildMacroMenu(bool omitPageMacros, const CUiLanguage* language);

// The macro that a command of that menu stands for.
std::optional<TextMacro> MacroOfMenuCommand(uint32_t command);
