// The command line of DUI30_Command, and what it asks for.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/text/str_buf.h"

// Splits by the rules of the Microsoft C runtime. The arguments are views of `line`, which is rewritten to hold them.
// False when memory runs out.
[[nodiscard]] bool SplitCommandLine(CStrBufW& line, CArray<std::wstring_view>& arguments);

enum class CommandMode
{
    None,
    InstallProfile,
    SetDefaultProfile,
};

// Plain arguments and unknown flags mean nothing. Of a verb that comes twice, the last counts.
struct CCmdLineParser
{
    // Both answer false when memory runs out.
    [[nodiscard]] bool ParseCommandLine(const char* line);
    [[nodiscard]] bool ParseParam(std::wstring_view flag);

    CommandMode mode = CommandMode::None;
    bool asDefault = false;
    bool forUser = false;
    CStrBufW printerName; // empty for the default device
    CStrBufW profile;     // a file's path or a profile's name, by the mode
};
