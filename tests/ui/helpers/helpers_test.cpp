/*
 * Checks the small helpers behind the user interface: directory creation, shell paths, sorted text
 * arrays, format string comparison and the font list. The cases are independent and use a
 * temporary folder or the system itself. The font case also relies on the text search tested here,
 * because it looks up names in the sorted list.
 */
#include "tests/support/files.h"
#include "ui/helpers/font_list.h"
#include "ui/helpers/format_translation.h"
#include "ui/helpers/paths.h"
#include "ui/helpers/texts.h"

#include <shlobj.h>

using namespace std::literals;

TEST_CASE("a directory tree is created up to the last backslash, or not reported as created")
{
    const test::TempFolder folder;
    // What follows the last backslash counts as a file name, so "file" must not become a folder.
    CHECK(CreateDirectoryTree((folder / L"a\\b\\file").c_str()));
    CHECK(test::ListFolder(folder / L"a") == std::vector{L"b"s});
    CHECK(test::ListFolder(folder / L"a\\b").empty());

    test::WriteWholeFile(folder / L"taken", {});
    // The refused paths are one blocked by a file, one with a 250-character name, and drive or
    // server paths that name no folder to create.
    for (const std::wstring& path : {folder / L"taken\\", folder / (std::wstring(250, L'x') + L"\\"), L"C:\\file"s,
                                     L"C:"s, L"\\\\server\\"s, L"\\\\server\\share\\file"s})
        CHECK_FALSE_MESSAGE(CreateDirectoryTree(path.c_str()), test::Describe(path));
    CHECK(test::ListFolder(folder.Path()) == std::vector{L"a"s, L"taken"s});

    // A null path and a relative one count as success, and the relative one must leave nothing in
    // the current directory.
    CHECK(CreateDirectoryTree(nullptr));
    CHECK(CreateDirectoryTree(L"relative\\folder\\"));
    CHECK_FALSE(test::FileExists(L"relative"));
}

TEST_CASE("the shell parses a folder that exists")
{
    wchar_t path[MAX_PATH] = {};
    CHECK(SHGetPathFromIDListW(ParseShellPath(L"C:\\windows").Get(), path));
    // This comparison is case-sensitive, so it depends on the spelling the shell returns.
    CHECK(path == L"C:\\windows"sv);
    CHECK_FALSE(ParseShellPath(L"C:\\no\\such\\folder"));
}

TEST_CASE("texts are sorted, found, skipped and trimmed")
{
    const wchar_t* texts[] = {L"b", L"C", nullptr, L"a", L"b"};
    // The order becomes null, a, b, b, C: null comes first, and letters sort alphabetically rather
    // than by code, which would put C before a.
    SortTextPtrArrayW(texts);
    CHECK(PtrArrayFindTextW(texts, nullptr) == 0);
    // With duplicates at 2 and 3, the search lands on the second.
    CHECK(PtrArrayFindTextW(texts, L"b") == 3);
    CHECK(PtrArrayFindTextW(texts, L"C") == 4);
    // Sorting ignores case at first, but a match must be exact. An empty text does not match the
    // null entry either.
    CHECK(PtrArrayFindTextW(texts, L"c") == -1);
    CHECK(PtrArrayFindTextW(texts, L"") == -1);

    CHECK(StrBufFindFirstNotOfA(" \tx ", " \t") == 2);
    // When nothing else is found the length, 4, is returned; a start beyond the end comes back
    // unchanged.
    CHECK(StrBufFindFirstNotOfA(" \tx ", " \t", 3) == 4);
    CHECK(StrBufFindFirstNotOfA(" \tx ", " \t", 9) == 9);
    CHECK(Trimmed(L" \t\r\n").empty());
}

TEST_CASE("formats agree only when they read the same arguments in the same way")
{
    // A doubled percent sign takes no argument, so a translation may add one.
    CHECK(HaveSameConversions(L"%s is %5.2f", L"100%% of %s, %5.2f"));
    // These differ in the number, order or size of the arguments, take an extra one for the star,
    // or end in a lone percent sign.
    for (const wchar_t* other : {L"%s", L"%d %s", L"%s %d %d", L"%hs %d", L"%s %*d", L"%s %d%", L"%%s %d"})
        CHECK_FALSE_MESSAGE(HaveSameConversions(L"%s %d", other), test::Describe(other));
}

TEST_CASE("installed fonts are listed once, sorted, with their licence")
{
    // FR_PRIVATE keeps the fonts to this process, so nothing is installed for the user.
    for (const char* file : {"licence0.ttf", "licence2.ttf", "licence6.ttf"})
        REQUIRE(AddFontResourceExW(test::FixturePath(file).c_str(), FR_PRIVATE, nullptr) > 0);
    FontList fonts;
    EnumInstalledFonts(fonts);

    const auto kindOf = [&](const wchar_t* name) {
        // The search needs the list sorted by name.
        const int32_t index = PtrArrayFindTextW(fonts, name);
        return index < 0 ? FontKind::NotInstalled : fonts[index].kind;
    };
    CHECK(kindOf(L"Licence000 Sans") == FontKind::TrueType);
    CHECK(kindOf(L"Licence002 Sans") == FontKind::EmbeddingRestricted);
    CHECK(kindOf(L"Licence006 Sans") == FontKind::TrueType);
    // System is a bitmap font, which the list leaves out.
    CHECK(kindOf(L"System") == FontKind::NotInstalled);
    // Equal neighbours count as out of order too, so this proves uniqueness as well as sorting.
    const auto outOfOrder = [](const wchar_t* first, const wchar_t* second) { return lstrcmpW(first, second) >= 0; };
    CHECK(std::ranges::adjacent_find(fonts, outOfOrder) == fonts.end());
    // Windows puts an @ before the names of fonts turned for vertical writing.
    CHECK(std::ranges::none_of(fonts, [](const FontListEntry& font) { return font.name[0] == L'@'; }));
}
