// Message boxes under the product's title. Both answer the button that was pressed.
#pragma once

#include "foundation/language/ui_language.h"
#include "foundation/windows/win32.h"

inline constexpr wchar_t kProductTitle[] = L"PDF-Quillet for Varek PDF Halcyra 3.0";

int ShowProductMessageBox(HWND owner, const wchar_t* text, UINT flags, const CUiLanguage* language);

// Translates the format as TranslateFormat does, but not the title.
int ShowProductMessageBoxF(HWND owner, const wchar_t* format, UINT flags, const CUiLanguage* language, ...);
