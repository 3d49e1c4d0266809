#include "driver/settings/text_macros.h"
#include "foundation/scope_exit.h"
#include "tests/driver/settings_support.h"

using namespace std::literals;

TEST_CASE("macros are found in a text")
{
    const std::pair<const wchar_t*, std::wstring_view> cases[] = {
        {L"Page %[Page] of %[pages]", L"Page 1 of ?"},
        {L"%[DocPath]\\%[DOCNAME]%[AppName]", L"C:\\My Documents\\DocumentWINWORD"},
        {L"%%[Page] %f %] %:", L"%[Page] %f %] %:"},
        {L"a%[Unknown]b%[]c%[Env]d", L"abcd"},
        {L"%[Pa[ge]", L"[ge]"},
        {L"%[Pa%ge]%[Date::x]", L"%ge]:x]"},
        {L"100%", L"100"},
        {L"a%[Page", L"a"},
        {nullptr, L""},
    };
    for (const auto& [text, expanded] : cases)
        CHECK(ExpandTextMacros(text).View() == expanded);
    CHECK(ExpandTextMacros(L"%[DocName] %[Page]/%[Pages]", {.docName = L"%[Page]", .page = 3, .pages = 12}).View() ==
          L"%[Page] 3/12");
    CHECK_FALSE(ExpandTextMacros(L"%[User]").IsEmpty());
    CHECK_FALSE(ExpandTextMacros(L"%[Computer]").IsEmpty());
}

TEST_CASE("dates and times follow their picture or the locale")
{
    const SYSTEMTIME time = {2009, 11, 0, 22, 17, 48, 39, 0};
    const MacroValues values = {.time = &time};
    CHECK(ExpandTextMacros(L"%[Date:yyyy-MM-dd] %[Time:HH:mm '%']", values).View() == L"2009-11-22 17:48 %");
    CHECK(
        ExpandTextMacros(L"%[Year]%[Month]%[Day]%[Hour]%[Minute]%[Second]", values).View().ends_with(L"091122174839"));

    wchar_t expected[80];
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, expected, std::size(expected));
    CHECK(ExpandTextMacros(L"%[Date]", values).View() == expected);
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, expected, std::size(expected));
    CHECK(ExpandTextMacros(L"%[Time]", values).View() == expected);
    CHECK_FALSE(ExpandTextMacros(L"%[Date]").IsEmpty());
}

TEST_CASE("variables are sought in the given order, and expanded")
{
    constexpr auto kStored = L"<%QuilletVariable%>"sv;
    const CRegKeyEx key = test::CreateKey(HKEY_CURRENT_USER, L"Environment");
    RegSetValueExW(key.Get(), L"QuilletVariable", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(kStored.data()),
                   (kStored.size() + 1) * sizeof(wchar_t));
    const ScopeExit remove([&] { RegDeleteValueW(key.Get(), L"QuilletVariable"); });
    SetEnvironmentVariableW(L"QuilletVariable", L"process");

    const std::pair<const wchar_t*, std::wstring_view> cases[] = {
        {nullptr, L"<process>"}, {L"m?aU", L"process"}, {L"M", L""}};
    for (const auto& [order, value] : cases)
        CHECK(ExpandTextMacros(L"%[Env:QuilletVariable]", {.envOrder = order}).View() == value);
    CHECK(ExpandTextMacros(L"%[Env:OS]", {.envOrder = L"M"}).View() == L"Windows_NT");
}

TEST_CASE("the short macro menu lacks only the page number")
{
    const UniqueResource<HMENU, DestroyMenu> menu(BuildMacroMenu(true, nullptr));
    std::wstring entries;
    for (int i = 0; i < GetMenuItemCount(menu.Get()); ++i)
    {
        const auto macro = MacroOfMenuCommand(GetMenuItemID(menu.Get(), i));
        entries += macro ? MacroName(*macro) : L"|";
    }
    CHECK(entries == L"AppNameDocNameDocPath|DateYearMonthDay|TimeHourMinuteSecond|Pages|ComputerUser|Env");
    const UniqueResource<HMENU, DestroyMenu> whole(BuildMacroMenu(false, nullptr));
    wchar_t text[32] = {};
    GetMenuStringW(whole.Get(), 14, text, std::size(text), MF_BYCOMMAND);
    CHECK(text == L"Page Number"sv);
}
