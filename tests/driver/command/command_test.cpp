/*
 * Tests the splitting of command lines, the reading of verbs from them, and the carrying of a
 * profile into a printer's DEVMODEs. Split is held against the shell's own function.
 * ApplyProfileToPrinter takes its three spooler calls as pointers, so FakeSpooler passes itself as
 * the printer handle, and its static functions cast the handle back to reach one shared map of
 * DEVMODEs. The last test goes through RunDriverUiCommand to a printer of the real spooler
 * instead, and reads the result back.
 */
#include "driver/command/apply_profile.h"
#include "driver/command/command_line.h"
#include "driver/command/driver_command.h"
#include "driver/spooler.h"
#include "foundation/scope_exit.h"
#include "tests/driver/settings_support.h"
#include "tests/driver/spooler_printer.h"

#include <shellapi.h>

#include <map>

using namespace std::literals;

namespace
{

using Arguments = std::vector<std::wstring>;

Arguments Split(const std::wstring& text)
{
    CStrBufW line(text.c_str());
    CArray<std::wstring_view> arguments;
    REQUIRE(SplitCommandLine(line, arguments));
    return {arguments.begin(), arguments.end()};
}

Arguments SplitByShell(const std::wstring& text)
{
    int count = 0;
    const UniqueLocal<wchar_t*> arguments(CommandLineToArgvW(text.c_str(), &count));
    return {arguments.Get(), arguments.Get() + count};
}

// Keeps a DEVMODE for each level of GetPrinterW, and for the document as level 0.
struct FakeSpooler
{
    static BOOL WINAPI Get(HANDLE self, DWORD level, BYTE* buffer, DWORD size, DWORD* needed)
    {
        const test::Bytes& devmode = static_cast<FakeSpooler*>(self)->devmodes[level];
        *needed = sizeof(PRINTER_INFO_9W) + devmode.size();
        if (size < *needed)
            return FALSE;
        auto* info = reinterpret_cast<PRINTER_INFO_9W*>(buffer);
        info->pDevMode = devmode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(info + 1);
        std::ranges::copy(devmode, buffer + sizeof(*info));
        return TRUE;
    }

    static LONG WINAPI Properties(HWND, HANDLE self, wchar_t*, DEVMODEW* out, DEVMODEW*, DWORD)
    {
        const test::Bytes& devmode = static_cast<FakeSpooler*>(self)->devmodes[0];
        if (out)
            std::ranges::copy(devmode, reinterpret_cast<uint8_t*>(out));
        // -1 when there is no DEVMODE, the size when there is nowhere to write it, and IDOK once
        // it is copied.
        return devmode.empty() ? -1 : out ? IDOK : devmode.size();
    }

    static BOOL WINAPI Set(HANDLE self, DWORD level, BYTE* buffer, DWORD)
    {
        const DEVMODEW* devmode = reinterpret_cast<PRINTER_INFO_9W*>(buffer)->pDevMode;
        const auto* bytes = reinterpret_cast<const uint8_t*>(devmode);
        static_cast<FakeSpooler*>(self)->devmodes[level].assign(bytes,
                                                                bytes + devmode->dmSize + devmode->dmDriverExtra);
        return TRUE;
    }

    void Hold(DWORD level, WORD publicSize)
    {
        // All zero but for dmSize, so dmDriverExtra is 0 and there is no private part to find.
        devmodes[level].assign(publicSize, 0);
        StoreLe<WORD>(&devmodes[level][offsetof(DEVMODEW, dmSize)], publicSize);
    }

    void Apply(const wchar_t* profile, bool forUser)
    {
        ApplyProfileToPrinter(ProfileRecord(profile), this, L"P1", forUser, {Get, Properties, Set});
    }

    // As "profile size".
    std::wstring Describe(DWORD level)
    {
        const auto* part = FindPrivateDevmode(reinterpret_cast<const DEVMODEW*>(devmodes[level].data()));
        return (part ? std::wstring(part->ProfileName()) : L"none") + L" " + std::to_wstring(devmodes[level].size());
    }

    std::map<DWORD, test::Bytes> devmodes;
};

} // namespace

TEST_CASE("a command line is split as the shell splits it")
{
    constexpr std::wstring_view kAlphabet = L"a \\\"";
    // Seven characters of two bits each make 4^7 = 16384 lines. Code 14 is 1110 in binary: the
    // lowest pair, 2, gives a backslash, the next, 3, a quote, and the rest are the letter a. The
    // word "first" goes ahead because the shell reads the first argument by simpler rules, without
    // escaped quotes.
    for (uint32_t code = 0; code < 1 << 14; ++code)
    {
        std::wstring line = L"first\t";
        for (int shift = 0; shift < 14; shift += 2)
            line += kAlphabet[code >> shift & 3];
        REQUIRE_MESSAGE(Split(line) == SplitByShell(line), line);
    }
    CHECK(Split(LR"(/a:"b c\""" d)") == Arguments{LR"(/a:b c\)", L"d"});
    // Not compared with the shell, which answers an empty line with the path of the running
    // program.
    CHECK(Split(L"") == Arguments{L""});
}

TEST_CASE("verbs are recognised")
{
    using enum CommandMode;
    // When several verbs are given, the last one with a value sets the mode, but a later empty
    // value still clears the text, as in the third line.
    const std::tuple<const char*, CommandMode, std::wstring_view, std::wstring_view, bool, bool> cases[] = {
        {R"(/InstallProfile:"C:\a b.ppr" -asdefault "/PrinterName:P 1")", InstallProfile, L"C:\\a b.ppr", L"P 1", 1, 0},
        {"/InstallProfile:a /SetDefProfile:b /FORUSER AsDefault", SetDefaultProfile, L"b", L"", 0, 1},
        {"/SetDefProfile:b /InstallProfile: /PrinterName:P /PrinterName:", SetDefaultProfile, L"", L"", 0, 0},
        {"/installprofile:a InstallProfile:a /xSetDefProfile:a /pt", None, L"", L"", 0, 0},
        {nullptr, None, L"", L"", 0, 0},
    };
    for (const auto& [line, mode, profile, printer, asDefault, forUser] : cases)
    {
        CCmdLineParser parser;
        REQUIRE(parser.ParseCommandLine(line));
        CHECK(parser.profile.View() == profile);
        CHECK(parser.printerName.View() == printer);
        CHECK(std::tie(parser.mode, parser.asDefault, parser.forUser) == std::tie(mode, asDefault, forUser));
    }
}

TEST_CASE("a profile becomes the user's default, and the printer's unless it is for the user")
{
    FakeSpooler spooler;
    spooler.Apply(L"A", false);
    // Get has no DEVMODE at any level and Properties returns -1, so there is nothing to build on
    // and nothing is set.
    CHECK(spooler.Describe(9) == L"none 0");

    spooler.Hold(0, 188);
    spooler.Apply(L"B", true);
    CHECK(spooler.Describe(9) == L"B 1268");
    CHECK(spooler.Describe(8) == L"none 0");

    // With level 9 empty, the user's DEVMODE grows from the printer's at level 8, not from the
    // document's 188 bytes: 240 + 1080 of private part = 1320.
    spooler.devmodes[9].clear();
    spooler.Hold(8, 240);
    spooler.Apply(L"C", false);
    CHECK(spooler.Describe(9) == L"C 1320");
    CHECK(spooler.Describe(8) == L"C 1320");
}

TEST_CASE_FIXTURE(test::CleanRegistry, "a stored profile reaches a printer of the real spooler")
{
    const wchar_t name[] = L"Command test";
    const test::SpoolerPrinter printer(name);

    const CParamTree nameless(kProfileTable);
    nameless.SetInt(L"DevMode.DPI", 600);
    REQUIRE(SaveProfile(nameless, name, L"Draft"));
    RunDriverUiCommand(R"(/SetDefProfile:Draft /ForUser /PrinterName:"Command test")");
    // A profile that does not exist must leave the default as it is, so Draft is still found
    // below.
    RunDriverUiCommand(R"(/SetDefProfile:Missing /ForUser /PrinterName:"Command test")");

    const auto defaults = ReadPrinterInfo<PRINTER_INFO_9W>(printer.Get(), 9);
    REQUIRE(defaults);
    const DrvPrivateDevmode* part = FindPrivateDevmode(defaults->pDevMode);
    REQUIRE(part);
    CHECK(part->ProfileName() == L"Draft");
    CHECK(part->dpi == 600);
}
