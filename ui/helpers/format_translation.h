// Translations of printf formats. They come from a language file, and so must not decide which arguments are read.
#pragma once

#include "foundation/language/ui_language.h"

// True when both hold the same conversions, letter for letter and in the same order.
bool HaveSameConversions(std::wstring_view first, std::wstring_view second);

// The translation when its conversions are those of `format`, else `format` itself.
const wchar_t* TranslateFormat(const CUiLanguage* language, const wchar_t* format);
