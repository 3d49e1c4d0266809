#include "foundation/scope_exit.h"
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"
#include "ui/controls/hyper_link.h"

#include <shlwapi.h>

namespace
{

constexpr wchar_t kBrowserKey[] = L"Software\\Microsoft\\Internet Explorer\\Settings";

void SetRegistryText(HKEY root, const wchar_t* key, const wchar_t* name, std::wstring_view text)
{
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    REQUIRE(SHSetValueW(root, key, name, REG_SZ, text.data(), size) == ERROR_SUCCESS);
}

} // namespace

TEST_CASE("only an address with @ and no scheme becomes a mail link")
{
    const std::pair<const wchar_t*, std::wstring_view> cases[] = {
        {L"mary@example.com", L"mailto:mary@example.com"},
        {L"mailto:a@example.com", L"mailto:a@example.com"},
        {L"https://example.com/@a", L"https://example.com/@a"},
        {L"a@example.com?subject=Re:x", L"mailto:a@example.com?subject=Re:x"},
        {L"www.example.com", L"www.example.com"},
    };
    test::HostDialog host;
    for (const auto& [text, target] : cases)
    {
        CHyperLink link;
        REQUIRE(link.SubclassWindow(host.Add(WC_STATICW, 1, RectAt(0, 0, 200, 20), 0, text)));
        CHECK(link.Label().View() == std::wstring_view(text));
        CHECK(link.Target().View() == target);
    }
}

TEST_CASE("a colour is three numbers, each limited to a byte")
{
    CHECK(ParseRgbTriplet(L"1, 2,3") == RGB(1, 2, 3));
    CHECK(ParseRgbTriplet(L"300,-1,99999999999") == RGB(255, 0, 255));
    CHECK_FALSE(ParseRgbTriplet(L"0,0"));
    CHECK_FALSE(ParseRgbTriplet(L"0,0,"));
}

TEST_CASE("a click that starts and ends on the text opens the target, and the browser's colours show it")
{
    const ScopeExit cleanUp([] {
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L"linktest");
        SHDeleteKeyW(HKEY_CURRENT_USER, kBrowserKey);
    });
    SetRegistryText(HKEY_CLASSES_ROOT, L"linktest", L"URL Protocol", L"");
    SetRegistryText(HKEY_CLASSES_ROOT, L"linktest\\shell\\open\\command", nullptr, L"rundll32.exe");
    SetRegistryText(HKEY_CURRENT_USER, kBrowserKey, L"Anchor Color", L"10,120,30");
    SetRegistryText(HKEY_CURRENT_USER, kBrowserKey, L"Anchor Color Visited", L"200,100,100");

    test::HostDialog host;
    CHyperLink link;
    REQUIRE(link.SubclassWindow(host.Add(WC_STATICW, 1, RectAt(10, 10, 300, 30), 0, L"Home page")));
    link.SetHyperLink(L"C:\\no\\such\\file");
    CHECK_FALSE(link.Navigate());

    link.SetHyperLink(L"linktest:home");
    const POINT onText = {10, 15};
    const POINT beside = {250, 15};
    test::Drag(link, onText, beside);
    CHECK(GetCursor() != LoadCursorW(nullptr, IDC_HAND));
    test::Drag(link, beside, onText);
    CHECK(GetCursor() == LoadCursorW(nullptr, IDC_HAND));
    CHECK_FALSE(link.IsVisited());
    CHECK(WidthOf(test::Canvas::OfWindow(link).BoundsOf(RGB(10, 120, 30))) == WidthOf(link.LinkRect()));

    test::Click(link, onText);
    CHECK(test::Canvas::OfWindow(link).Count(RGB(200, 100, 100)) > 0);
}
