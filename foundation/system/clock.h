// The system's high-resolution counter, for code that does not see the Windows headers.
#pragma once

#include <cstdint>

int64_t ReadPerformanceCounter();
