// Stands in for the driver's modules: loads the library and calls its exports as they would.
#include "stand_ins/host/installed_receiver.h"
#include "stand_ins/host/sample_job.h"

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
    if (length == 0 || length >= MAX_PATH)
        throw std::runtime_error("the output path is not usable");
    return full;
}

void Print(const std::wstring& output, Arguments receiverSwitches)
{
    std::wstring switches = L"--keep \"" + output + L'"';
    for (const wchar_t* word : receiverSwitches)
        switches += L" \"" + std::wstring(word) + L'"';

    std::filesystem::remove(output);
    const InstalledReceiver receiver(switches);
    PrintSampleJob(DriverLibrary());
    if (!std::filesystem::exists(output))
        throw std::runtime_error("no job file arrived");
}

} // namespace

int wmain(int argc, wchar_t** argv)
try
{
    const Arguments arguments(argv + 1, argv + argc);
    if (arguments.size() >= 2 && std::wstring_view(arguments[0]) == L"print")
    {
        Print(FullPath(arguments[1]), arguments.subspan(2));
        return EXIT_SUCCESS;
    }
    fputs("usage: host print OUT [SWITCHES OF THE RECEIVER...]\n", stderr);
    return kUsageError;
}
catch (const std::exception& error)
{
    fprintf(stderr, "host: %s\n", error.what());
    return EXIT_FAILURE;
}
