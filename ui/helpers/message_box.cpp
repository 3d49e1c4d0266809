#include "ui/helpers/message_box.h"

#include "ui/helpers/format_translation.h"
#include "ui/helpers/translation.h"

int ShowProductMessageBox(HWND owner, const wchar_t* text, UINT flags, const CUiLanguage* language)
{
    return MessageBoxW(owner, Translate(language, text), Translate(language, kProductTitle), flags);
}

int ShowProductMessageBoxF(HWND owner, const wchar_t* format, UINT flags, const CUiLanguage* language, ...)
{
    CStrBufW text;
    va_list arguments;
    va_start(arguments, language);
    const bool formatted = text.FormatV(TranslateFormat(language, format), arguments);
    va_end(arguments);
    return MessageBoxW(owner, formatted ? text.Text() : format, kProductTitle, flags);
}
