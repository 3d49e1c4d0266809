// Drives the readers and writers of the imaging library, so that they can be compared with outside tools.
#include "tools/imgtool/commands.h"
#include "tools/imgtool/support/imaging_steps.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace
{

constexpr char kUsage[] =
    "imgtool decode [--page N] OUTDIR FILE...\n"
    "    Writes page N (from 0) of each file as OUTDIR/<file name>.pam, and prints a line for it:\n"
    "    name, result code, format id and page count, separated by tabs.\n"
    "imgtool encode IN OUT FORMAT [KEY=VALUE...]\n"
    "    Writes IN in the format with that id, such as BMP ITYP=9 COMP=32773. A parameter that is not given\n"
    "    takes the writer's default; the image type, the one that suits the page.\n";

int Run(Arguments words)
{
    // Without any words the command is empty, matches neither name, and ends in the usage text.
    const std::wstring_view command = words.empty() ? L"" : words[0];
    if (command == L"decode")
        return Decode(words.subspan(1));
    return command == L"encode" ? Encode(words.subspan(1)) : kExitUsage;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Keeps the line ends that decode prints as a single \n, where text mode would write \r\n.
    _setmode(_fileno(stdout), _O_BINARY);
    // Must be alive throughout Run, which uses the imaging library that these steps start.
    const ScopedLifetime lifetime(kImagingProgramSteps);
    const int exitCode = Run(Arguments(argv, argc).subspan(1));
    // The commands only return kExitUsage for wrong arguments; the text is printed here for all of
    // them, on stderr, apart from the results on stdout.
    if (exitCode == kExitUsage)
        std::fputs(kUsage, stderr);
    return exitCode;
}
