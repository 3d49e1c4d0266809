// Finds the application that is printing, which is another process when the 32-bit print proxy does it on its behalf.
#pragma once

#include <cstdint>
#include <span>

// Stores the terminated path of its main module and answers the length: 0 when it is not known.
uint32_t GetCallerModuleName(std::span<wchar_t> path);
