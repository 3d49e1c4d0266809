// The user manual, which is the help of every settings page.
#pragma once

#include "foundation/text/str_buf.h"
#include "foundation/windows/win32.h"

// Empty when the registry names no folder for it.
CStrBufW GetUserManualPath();

void OpenUserManual(HWND owner);

// The manual has no topics, so it opens at its start.
inline void ShowHelpTopic(HWND owner, [[maybe_unused]] const wchar_t* topic = nullptr)
{
    OpenUserManual(owner);
}
