/*
 * Loads the product's library into the test process, and has rundll32 load it in a process of its
 * own, to check its version, its unloading and its dump export. LoadProduct and Start hand back
 * owning handles, so the library stays loaded, and the child can be waited for, as long as the
 * caller keeps the result.
 */
#include "foundation/windows/modules.h"
#include "tests/support/files.h"

namespace
{

UniqueModule LoadProduct()
{
    UniqueModule library(LoadLibraryW(test::BuiltPath("quillet_ui.dll").c_str()));
    REQUIRE(library);
    return library;
}

UniqueHandle Start(std::wstring commandLine)
{
    STARTUPINFOW startup{.cb = sizeof(startup)};
    PROCESS_INFORMATION process{};
    REQUIRE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                           &startup, &process));
    CloseHandle(process.hThread);
    return UniqueHandle(process.hProcess);
}

} // namespace

TEST_CASE("the library has a version, and can be loaded and freed again and again")
{
    for (int round = 0; round < 10; ++round)
    {
        CStrBufW version;
        // The temporary module is freed when this statement ends, which lets the check below find
        // the library gone.
        CHECK(GetModuleFileVersion(version, LoadProduct().Get()));
        CHECK(version.View().starts_with(L"4.0."));
        REQUIRE(GetModuleHandleW(L"quillet_ui.dll") == nullptr);
    }
}

TEST_CASE("rundll32 writes a dump of a live process into the temporary folder")
{
    const test::TempFolder folder;
    SetEnvironmentVariableW(L"TMP", folder.Path().c_str());

    const UniqueModule library = LoadProduct();
    const auto writeDump = FindExport<int __stdcall(HWND, HINSTANCE, const wchar_t*, int)>(library.Get(), "WriteDumpW");
    REQUIRE((writeDump != nullptr));
    const std::wstring self = std::to_wstring(GetCurrentProcessId());
    // Incomplete or impossible requests return 0 and, as the count of one dump below shows, leave
    // no file.
    CHECK(writeDump(nullptr, nullptr, nullptr, 0) == 0);
    CHECK(writeDump(nullptr, nullptr, (self + L";0").c_str(), 0) == 0);
    CHECK(writeDump(nullptr, nullptr, L"999999;0;0", 0) == 0);

    const UniqueHandle dumper =
        Start(L"rundll32 \"" + test::BuiltPath("quillet_ui.dll") + L"\",WriteDump " + self + L";0;0");
    WaitForSingleObject(dumper.Get(), INFINITE);
    const std::vector<std::wstring> dumps = test::ListFolder(folder.Path());
    REQUIRE(dumps.size() == 1);
    CHECK(dumps[0].starts_with(L"dll_tests.exe.0"));
    // std::size counts the literal's closing null: 35 - 1 = 34 characters.
    CHECK(dumps[0].size() == std::size("dll_tests.exe.0123456789abcdef.dmp") - 1);
    CHECK(AsText(test::ReadWholeFile(folder / dumps[0])).starts_with("MDMP"));
}
