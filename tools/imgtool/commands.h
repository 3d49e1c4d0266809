// The commands of imgtool. Each takes the words after its own, and answers the program's exit code.
#pragma once

#include <span>

using Arguments = std::span<const wchar_t* const>;

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// A file that cannot be decoded is reported in its line, not in the exit code.
int Decode(Arguments arguments);
int Encode(Arguments arguments);
