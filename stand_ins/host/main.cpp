// Stands in for the driver's modules: loads the library and calls its exports as they would.
#include "stand_ins/host/installed_receiver.h"
#include "stand_ins/host/sample_job.h"
#include "stand_ins/host/settings_sheet.h"

#include <cstdio>
#include <filesystem>
#include <span>

namespace
{

using Arguments = std::span<const wchar_t* const>;

constexpr int kUsageError = 2;

// The receiver runs in another folder.
std::wstring FullPath(const wchar_t* path)
{
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
    // On success the length excludes the terminator. For a buffer that is too small the call
    // returns the size it needs, which is at least MAX_PATH.
    if (length == 0 || length >= MAX_PATH)
        throw std::runtime_error("the output path is not usable");
    return full;
}

void Print(const std::wstring& output, Arguments receiverSwitches, const DrvDevmode* settings = nullptr)
{
    // Each word gets its own quotes, so that paths with spaces stay whole: --keep "C:\out.job"
    // "--refuse".
    std::wstring switches = L"--keep \"" + output + L'"';
    for (const wchar_t* word : receiverSwitches)
        switches += L" \"" + std::wstring(word) + L'"';

    // A file left from an earlier run would pass the check below.
    std::filesystem::remove(output);
    // Must exist before the library looks for a receiver, and lives until after the check for the
    // file.
    const InstalledReceiver receiver(switches);
    // The temporary library is let go at the end of this statement.
    PrintSampleJob(DriverLibrary(), settings);
    if (!std::filesystem::exists(output))
        throw std::runtime_error("no job file arrived");
}

// False for arguments that are not understood.
bool RunSettings(Arguments arguments)
{
    // Stays empty unless there are exactly two arguments, so one or three of them fail the test
    // for --print below. Past that test, any arguments are --print and its path.
    const std::wstring_view option = arguments.size() == 2 ? arguments[0] : L"";
    if (option == L"--screenshots")
    {
        for (const bool advancedMode : {true, false})
            SaveScreenshots(DriverLibrary(), advancedMode, FullPath(arguments[1]));
        return true;
    }
    if (!arguments.empty() && option != L"--print")
        return false;
    const DrvDevmode settings = ShowSettings(DriverLibrary());
    if (!arguments.empty())
        Print(FullPath(arguments[1]), {}, &settings);
    return true;
}

} // namespace

// The handler belongs to the whole function, so a failure anywhere ends with a message and
// EXIT_FAILURE, while arguments that are not understood give kUsageError.
int wmain(int argc, wchar_t** argv)
try
{
    const Arguments arguments(argv + 1, argv + argc);
    if (arguments.size() >= 2 && std::wstring_view(arguments[0]) == L"print")
    {
        Print(FullPath(arguments[1]), arguments.subspan(2));
        return EXIT_SUCCESS;
    }
    // When RunSettings does not understand the rest, control falls through to the usage text.
    if (!arguments.empty() && std::wstring_view(arguments[0]) == L"settings" && RunSettings(arguments.subspan(1)))
        return EXIT_SUCCESS;
    fputs("usage: host print OUT [SWITCHES OF THE RECEIVER...]\n"
          "       host settings [--print OUT | --screenshots FOLDER]\n",
          stderr);
    return kUsageError;
}
catch (const std::exception& error)
{
    fprintf(stderr, "host: %s\n", error.what());
    return EXIT_FAILURE;
}
