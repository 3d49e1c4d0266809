// A language for windows to be translated into.
#pragma once

#include "foundation/language/ui_language.h"
#include "tests/support/files.h"

namespace test
{

// Pairs of an English text and its translation. Neither may hold a quote or a backslash.
inline CUiLanguage MakeLanguage(std::initializer_list<std::pair<std::wstring, std::wstring>> texts)
{
    std::wstring contents = L"\uFEFF$langid=407\n$productID=TEST\n";
    for (const auto& [english, translation] : texts)
        contents += L'"' + english + L"\" = \"" + translation + L"\"\n";
    const TempFolder folder;
    WriteWholeFile(folder / L"test.qll",
                   {reinterpret_cast<const uint8_t*>(contents.data()), contents.size() * sizeof(wchar_t)});

    Owned<CLangManager> manager = MakeOwned<CLangManager>();
    manager->Lang_Init(folder.Path().c_str(), L"TEST");
    REQUIRE(manager->Lang_ScanFiles() == 1);
    REQUIRE(manager->Lang_Select(0));
    CUiLanguage language;
    language.SetManager(std::move(manager));
    return language;
}

} // namespace test
