// Checks a job file from its first byte to its last, and lists it or cuts its settings out.
#include "tools/jobdump/listing.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{

constexpr int kUsageError = 2;

// The file is opened at its end, so that the first position told is its size.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file.tellg();
    // A file that did not open tells -1. The upper bound keeps the size within what std::ssize can
    // give as a signed count.
    if (size < 0 || size > PTRDIFF_MAX)
        throw std::runtime_error("the file cannot be opened, or is too large");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!file.seekg(0).read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes)))
        throw std::runtime_error("the file cannot be read");
    return bytes;
}

void WriteSettings(const std::filesystem::path& path, jobdump::Bytes settings)
{
    // Tested before the output is opened, since opening it would empty a file that is already
    // there.
    if (settings.empty())
        throw std::runtime_error("the job has no settings");
    std::ofstream file(path, std::ios::binary);
    // Flushing here brings out a failure to write the buffered bytes, which the stream's
    // destructor would swallow.
    if (!file.write(reinterpret_cast<const char*>(settings.data()), std::ssize(settings)).flush())
        throw std::runtime_error("the settings cannot be written");
}

} // namespace

int wmain(int argc, wchar_t** argv)
try
{
    // The count is tested first, so argv[2] is read only where it exists.
    const bool wantsSettings = argc == 4 && std::wstring_view(argv[2]) == L"--settings";
    if (argc != 2 && !wantsSettings)
    {
        fputs("usage: jobdump FILE [--settings OUT]\n", stderr);
        return kUsageError;
    }

    // The job's spans point into these bytes, so they must live as long as the job does.
    const std::vector<uint8_t> file = ReadWholeFile(argv[1]);
    const jobdump::JobFile job = jobdump::ReadJobFile(file);
    if (wantsSettings)
        WriteSettings(argv[3], job.settings);
    else
        jobdump::PrintListing(job);
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    fprintf(stderr, "jobdump: %s\n", error.what());
    return EXIT_FAILURE;
}
