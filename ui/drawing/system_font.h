// The fonts that the user chose for the system's own windows.
#pragma once

#include "foundation/windows/gdi.h"

// All zero when the system does not answer.
NONCLIENTMETRICSW GetNonClientMetrics();

UniqueFont CreateMessageFont();

// No font means the system font, as in a window's answer to WM_GETFONT.
UniqueFont CopyFont(HFONT font, bool underline = false);
