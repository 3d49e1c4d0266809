// Puts a language's texts into windows and menus, whose built-in English texts are the keys of their translations.
#pragma once

#include "foundation/language/lang_manager.h"
#include "foundation/windows/win32.h"

// Leaves password fields alone. False when `window` is none.
bool Lang_TranslateWindow(const CLangManager& manager, HWND window, bool withChildren);
void Lang_TranslateMenu(const CLangManager& manager, HMENU menu);
