#include "foundation/language/lang_manager.h"
#include "foundation/windows/handles.h"
#include "foundation/windows/window_translation.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"

using namespace std::literals;

namespace
{

constexpr std::wstring_view kGerman = L"\uFEFF"
                                      LR"(; a comment
$LangName = "Deutsch Neu"
  $langid=0x0407;German
$productID = pdfql40
"Open" = "Öffnen" ; trailing comment
"Open" = "later"
"Save\tAll"="Alles \"sichern\"; jetzt"
"Folder\\" = "Ordner" ; "quoted"
"Blank" = ""
"No sign" "dropped"
"Unclosed" = "offen\)";

struct Languages
{
    Languages()
    {
        Write(L"german.qll", kGerman, 1);
        Write(L"other.qll", L"\uFEFF$langid=40C\n$productID=OTHER");
        Write(L"unmarked.qll", L"$langid=410\n$productID=PDFQL40");
        Write(L"nameless.qll", L"\uFEFF$productID=PDFQL40");
    }

    void Write(const wchar_t* name, std::wstring_view text, size_t strayBytes = 0) const
    {
        const auto* first = reinterpret_cast<const uint8_t*>(text.data());
        test::WriteWholeFile(folder / name, {first, text.size() * sizeof(wchar_t) + strayBytes});
    }

    bool Load(CLangManager& manager) const
    {
        manager.Lang_Init(folder.Path().c_str(), L"PDFQL40");
        return manager.Lang_ScanFiles() == 1 && manager.Lang_SelectById(0x407);
    }

    test::TempFolder folder;
};

std::wstring TextOf(HWND window)
{
    wchar_t text[32];
    return {text, static_cast<size_t>(GetWindowTextW(window, text, 32))};
}

} // namespace

TEST_CASE_FIXTURE(Languages, "the product's language files are listed and translate texts")
{
    Write(L"second.qll", kGerman);
    CLangManager manager;
    REQUIRE(Load(manager));
    CHECK(manager.Lang_GetName(0) == L"Deutsch"sv);
    CHECK(manager.Lang_GetName(1) == nullptr);

    const std::pair<const wchar_t*, std::wstring_view> texts[] = {
        {L"Open", L"Öffnen"},     {L"open", L"open"}, {L"Save\tAll", L"Alles \"sichern\"; jetzt"},
        {L"Folder\\", L"Ordner"}, {L"Blank", L""},    {L"No sign", L"No sign"},
        {L"Unclosed", L"offen"},
    };
    for (const auto& [english, german] : texts)
        CHECK(std::wstring_view(manager.Lang_GetString(english)) == german);
    CHECK(manager.Lang_TranslateA("Open") == "\xD6"
                                             "ffnen"sv);

    CHECK_FALSE(manager.Lang_Select(1));
    CHECK(manager.Lang_GetString(L"Open") == L"Öffnen"sv);
    CHECK(manager.Lang_Select(-5));
    CHECK(manager.Lang_GetString(L"Open") == L"Open"sv);
}

TEST_CASE_FIXTURE(Languages, "windows and menus are translated, but not passwords")
{
    CLangManager manager;
    REQUIRE(Load(manager));

    const auto create = [](const wchar_t* windowClass, DWORD style, HWND parent) {
        return CreateWindowW(windowClass, L"Open", style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    };
    const UniqueResource<HWND, DestroyWindow> window(create(L"Static", WS_POPUP, nullptr));
    const HWND nested = create(L"Button", WS_CHILD, create(L"Static", WS_CHILD, window.Get()));
    const HWND password = create(L"Edit", WS_CHILD | ES_PASSWORD, window.Get());
    CHECK(Lang_TranslateWindow(manager, window.Get(), true));
    CHECK(TextOf(nested) == L"Öffnen");
    CHECK(TextOf(password) == L"Open");

    const UniqueResource<HMENU, DestroyMenu> menu(CreateMenu());
    const HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_CHECKED, 42, L"Open");
    AppendMenuW(menu.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"Unclosed");
    Lang_TranslateMenu(manager, menu.Get());
    wchar_t text[32];
    GetMenuStringW(menu.Get(), 42, text, 32, MF_BYCOMMAND);
    CHECK(text == L"Öffnen"sv);
    CHECK(GetMenuState(menu.Get(), 42, MF_BYCOMMAND) == MF_CHECKED);
}

TEST_CASE_FIXTURE(Languages, "without memory a text stays English")
{
    test::ForEachFailingAllocation([&] {
        CLangManager manager;
        Load(manager);
        const std::string_view text = manager.Lang_TranslateA("Unclosed");
        CHECK((text == "offen" || (text == "Unclosed" && test::FailingAllocation::HasFailed())));
    });
}
