#include "driver/settings/page_order.h"
#include "driver/settings/time_stamp_servers.h"
#include "driver/settings/user_manual.h"
#include "driver/settings/watermark_record.h"
#include "tests/driver/settings_support.h"
#include "tests/support/allocations.h"

using namespace std::literals;

TEST_CASE("a watermark record carries every key of its item")
{
    const CParamTree tree(kProfileTable);
    const ParamRef list = tree.Find(L"WatermarksItems");
    const ParamRef item = list.AddItem();
    test::ChangeEveryKey(item);
    for (const wchar_t* flag : {L"AutoFontSize", L"KeepAspect", L"Fit"})
        item.SetBool(flag, false);
    WatermarkRecord record;
    record.LoadFromNode(item);
    record.SaveToNode(list.AddItem());
    CHECK(test::FirstDifference(item, list.GetItem(1)) == L"");

    WatermarkRecord().SaveToNode(item);
    CHECK((item.GetInt(L"FontSize") == 12 && !item.GetBool(L"Fit")));
    item.SetInt(L"FontSize", 120);
    item.SetBool(L"Fit", true);
    CHECK_FALSE(item.Node()->DiffersFromDefault());

    const wchar_t* const names[] = {L"All Pages", L"First Page Only"};
    item.SetString(L"PlaceType", L"Range");
    for (const auto& [range, placement] :
         {std::pair{L"First Page Only", WatermarkPlacement::FirstPage}, {L"all pages", WatermarkPlacement::Range}})
    {
        item.SetString(L"Range", range);
        record.LoadFromNode(item, names);
        CHECK(record.placeType == placement);
    }
}

TEST_CASE("a watermark that loses a text for want of memory keeps its tree from being saved")
{
    static constexpr ParamDesc kKeys[] = {row::Text(L"Name", L"Draft")};
    static constexpr ParamDesc kTable = row::Root(kKeys);
    test::ForEachFailingAllocation([] {
        const CParamTree item(kTable);
        WatermarkRecord record;
        record.LoadFromNode(item);
        CHECK((record.name.View() == L"Draft" || !item.IsComplete()));
    });
}

TEST_CASE_FIXTURE(test::CleanRegistry, "time-stamp servers come from both hives and go to the user's")
{
    const std::wstring firstServer = kDriverKeyPath + L"\\TSAServers\\0001"s;
    const CRegKeyEx machine = test::CreateKey(HKEY_LOCAL_MACHINE, firstServer);
    machine.SetString(nullptr, L"ParamItem");
    machine.SetString(L"Name", L"TSA");
    machine.SetDWORD(L"RequireAuth", 7);
    test::CreateKey(HKEY_CURRENT_USER, kDriverKeyPath + L"\\A"s + std::wstring(100, L'a'));

    TimeStampServerList list;
    REQUIRE(LoadTimeStampServers(list));
    TimeStampServer& own = *list.Append(MakeOwned<TimeStampServer>());
    own.name = L"TSA";
    own.password = L"secret";
    REQUIRE(SaveTimeStampServers(list));
    CStrBufW stored;
    CHECK_FALSE(ReadRegString(test::CreateKey(HKEY_CURRENT_USER, firstServer), L"Password", stored));

    list.Clear();
    REQUIRE(LoadTimeStampServers(list));
    REQUIRE(list.Count() == 2);
    CHECK((list[0].machineWide && list[0].requireAuth && !list[1].machineWide));
    CHECK(list[1].password.View() == L"secret");
    CHECK(FindTimeStampServer(L"TSA", list) == 0);
    CHECK(FindTimeStampServer(L"tsa", list) == -1);
}

TEST_CASE_FIXTURE(test::CleanRegistry, "the manual lies in the help folder")
{
    CHECK(GetUserManualPath().IsEmpty());
    for (const wchar_t* folder : {L"C:\\Help", L"C:\\Help\\"})
    {
        WriteRegString(CreateDriverRegKey(KEY_WRITE, DriverHive::User), L"HelpPath", folder);
        CHECK(GetUserManualPath().View() == L"C:\\Help\\PDFQ4Man.pdf");
    }
}

TEST_CASE("separators stay only between pages")
{
    using Pages = std::vector<uint32_t>;
    constexpr uint32_t kLine = kPageSeparator;
    const std::pair<Pages, Pages> cases[] = {{{kLine, 3, kLine, kLine, 5, kLine}, {3, kLine, 5}}, {{kLine, kLine}, {}}};
    for (const auto& [given, expected] : cases)
    {
        CArray<uint32_t> pages;
        REQUIRE(pages.Assign(given));
        CompactPageSeparators(pages);
        CHECK(std::ranges::equal(pages, expected));
    }
}
