// The system's colour dialog.
#pragma once

#include "foundation/text/str_buf.h"
#include "foundation/windows/win32.h"

#include <optional>

// No colour when the user cancels. The custom colours are kept, whatever the outcome, in `customColorsKey` below
// HKEY_CURRENT_USER if that key exists.
std::optional<COLORREF> RunColorDialog(HWND owner, COLORREF initial, const CStrBufW& customColorsKey);
