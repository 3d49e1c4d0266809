#include "tests/support/sheet/sheet.h"

namespace
{

std::wstring OrderInRegistry()
{
    const PagesLayout layout = ReadPagesLayout();
    PageOrder order = ParsePagesLayout(layout.mask, layout.text);
    CompactPageSeparators(order);
    std::wstring names;
    for (const uint32_t entry : order)
        names +=
            (names.empty() ? L"" : L";") + std::wstring(entry == kPageSeparator ? L"|" : kPageTable[entry].listName);
    return names;
}

} // namespace

TEST_CASE("the layout text and the mask give the order")
{
    const struct
    {
        const wchar_t* text;
        uint32_t mask;
        std::wstring order;
    } cases[] = {
        {L"All", 0,
         L"Paper;Custom Forms;|;General;|;Compression;Graphics;Fonts;Watermarks;Overlays;Security;Links;Bookmarks;"
         L"Default file append;Headers/Footers;Document Info;Save;e-Mail;|;Profiles;|;Optimization;|;Languages"},
        {L"Paper;Security;Sep;Save", 0, L"Paper;Security;|;Save"},
        {L"Save;All;Fonts -", ~0x10825u, L"Save;Paper;|;General;|;Languages"},
        {L"Paper;All-;Languages", 0, L"Languages"},
        {L"Sep;Sep;Paper;Sep", 0, L"Paper"},
        {L" paper +\t;\r\nGENERAL;Sep-;;-;Nothing;Paper", 0, L"Paper;General"},
        {L"Fonts;Overlays;Links", 0x8020, L"Links"},
        {L"", 0, L""},
    };
    for (const auto& [text, mask, order] : cases)
    {
        const test::CleanRegistry registry;
        const CRegKeyEx machine = test::CreateKey(HKEY_LOCAL_MACHINE, kDriverKeyPath);
        machine.SetString(L"PagesLayout", text);
        machine.SetDWORD(L"PagesMask", mask);
        CHECK(OrderInRegistry() == order);
    }
}

TEST_CASE("each source of mask and layout overrides the one before")
{
    const test::CleanRegistry registry;
    const CRegKeyEx machine = test::CreateKey(HKEY_LOCAL_MACHINE, kDriverKeyPath);
    const CRegKeyEx user = test::CreateKey(HKEY_CURRENT_USER, kDriverKeyPath);
    machine.SetDWORD(L"PagesMask", 1);
    machine.SetString(L"PagesMaskAdmin", L"8");
    CHECK(ReadPagesLayout().mask == 1);
    const CRegKeyEx control = test::CreateKey(machine.Get(), L"Control");
    CHECK(ReadPagesLayout().mask == 0);
    control.SetDWORD(L"PagesMask", 2);
    CHECK(ReadPagesLayout().mask == 2);
    machine.SetDWORD(L"PagesMaskAdmin", 4);
    CHECK(ReadPagesLayout().mask == 4);

    machine.SetString(L"PagesLayout", L"Paper");
    user.SetDWORD(L"PagesLayout", 1);
    CHECK(OrderInRegistry() == L"Paper");
    user.SetString(L"PagesLayout", L"Save");
    CHECK(OrderInRegistry() == L"Save");
}
