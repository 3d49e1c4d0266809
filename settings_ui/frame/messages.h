// The messages that the windows of the settings dialog send to its frame.
#pragma once

#include "foundation/windows/win32.h"

// From a pages list: may it select item wParam? 0 says yes.
inline constexpr UINT kSelectPageMessage = 0x7065;

// From a pages list: the user chose "Customize...".
inline constexpr UINT kCustomizePagesMessage = 0x7066;

// From a General page, after it changed the DEVMODE's advanced-mode flag.
inline constexpr UINT kModeChangedMessage = 0x9232;

// With kStoreLanguage in wParam, stores language lParam as the user's choice. Else has a window translate itself anew.
inline constexpr UINT kLanguageMessage = 0x9233;
inline constexpr WPARAM kStoreLanguage = 1;

// From the language watcher: the user's stored choice is now wParam.
inline constexpr UINT kLanguageChoiceMessage = 0x9234;
