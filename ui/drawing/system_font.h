// The fonts that the user chose for the system's own windows.
#pragma once

#include "foundation/windows/gdi.h"

// All zero when the system does not answer.
NONCLIENTMETRICSW GetNonClientMetrics();

UniqueFont CreateMessageFont();
