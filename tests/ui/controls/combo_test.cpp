#include "tests/support/allocations.h"
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"
#include "ui/controls/owner_draw_combo.h"

using namespace std::literals;

namespace
{

constexpr int kComboId = 5;
using Codes = std::vector<UINT>;

struct Combo
{
    explicit Combo(int count = 4, const RECT& place = RectAt(100, 100, 420, 300)) : host(place)
    {
        REQUIRE(combo.SubclassWindow(host.Add(WC_COMBOBOXW, kComboId, RectAt(10, 10, 160, 200),
                                              CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_TABSTOP)));
        for (int index = 0; index < count; ++index)
            combo.AddItem((L"Entry " + std::to_wstring(index)).c_str(), COwnerDrawCombo::kNoValue,
                          index == 0 ? ComboItemFlags::SeparatorBelow : ComboItemFlags::None, 100 + index);
        combo.SelectItemByData(100);
        combo.Focus();
        host.onMessage = [this](const Message& message) {
            if (message.IsCommand(kComboId, CBN_SELCHANGE) || message.IsCommand(kComboId, kComboSelectionChanged))
                codes.push_back(message.CommandCode());
            return kNotHandled;
        };
    }

    CWindow Open() const
    {
        test::Click(combo);
        const CWindow list = test::FindOpenWindow(L"ComboLBox");
        REQUIRE(list.Exists());
        return list;
    }

    bool IsOpen() const { return combo.Send(CB_GETDROPPEDSTATE) || test::FindOpenWindow(L"ComboLBox") || GetCapture(); }
    Codes TakeCodes() { return std::exchange(codes, {}); }

    Codes codes;
    test::HostDialog host;
    COwnerDrawCombo combo;
    const int line = GetSystemMetrics(SM_CYVSCROLL) - 2;
};

RECT Highlight(CWindow list)
{
    return test::Canvas::OfWindow(list).BoundsOf(GetSysColor(COLOR_HIGHLIGHT));
}

} // namespace

TEST_CASE_FIXTURE(Combo, "entries are found by text and data, and selecting one by message is reported")
{
    CHECK(combo.InsertItem(1, L"Inserted", 0, ComboItemFlags::None, 7) == 1);
    wchar_t text[16];
    CHECK(combo.Send(CB_GETLBTEXT, 2, text) == 7);
    CHECK(text == L"Entry 1"sv);
    CHECK(combo.Send(CB_GETLBTEXTLEN, 5) == CB_ERR);
    CHECK(combo.Send(CB_GETITEMHEIGHT, -1) < line + 6);

    CHECK(combo.Send(CB_SELECTSTRING, -1, L"INSERTED") == 1);
    CHECK(TakeCodes() == Codes{CBN_SELCHANGE, kComboSelectionChanged});
    CHECK(combo.SelectItemByData(7) == 1);
    CHECK(TakeCodes() == Codes{CBN_SELCHANGE});
    CHECK(combo.Send(CB_SELECTSTRING, 1, L"Inserted") == CB_ERR);
    CHECK(combo.Selection() == CB_ERR);

    combo.ResetContent();
    CHECK(combo.SelectItemByData(7) == CB_ERR);
    CHECK(combo.GetItemData(0) == 0);
}

TEST_CASE("the mouse highlights and picks entries below a separator, and a click outside changes nothing")
{
    test::ForEachLook([](const std::string& look) {
        Combo fixture;
        const int line = fixture.line;
        const CWindow list = fixture.Open();
        CHECK(HeightOf(list.ScreenRect()) == 4 * line + 6 + 3);
        test::MoveMouse(list, {20, 2 * line + 6});
        CHECK(Highlight(list) == RectAt(1, 1 + 2 * line + 6, WidthOf(list.ClientRect()), line));
        test::SaveScreenshot(list, "combo_list_" + look);

        test::Click(list, {20, 2 * line + 5});
        CHECK(fixture.combo.Selection() == 1);
        CHECK(fixture.TakeCodes() == Codes{CBN_SELCHANGE, kComboSelectionChanged});
        CHECK_FALSE(fixture.IsOpen());
        test::SaveScreenshot(fixture.combo, "combo_" + look);

        test::MoveMouse(fixture.Open(), {20, 3 * line + 8});
        test::Click(fixture.host, {300, 200});
        CHECK_FALSE(fixture.IsOpen());
        CHECK(fixture.combo.Selection() == 1);
        CHECK(fixture.TakeCodes().empty());
    });
}

TEST_CASE_FIXTURE(Combo, "keys report at once while the list is closed, and on Enter while it is open")
{
    test::PressKey(VK_UP);
    CHECK(TakeCodes() == Codes{CBN_SELCHANGE});
    test::PressKey(VK_END);
    CHECK(TakeCodes() == Codes{CBN_SELCHANGE, kComboSelectionChanged});

    const CWindow list = Open();
    test::PressKey(VK_UP);
    CHECK(Highlight(list).top == 1 + 2 * line + 6);
    CHECK(TakeCodes().empty());
    test::PressKey(VK_RETURN);
    CHECK(TakeCodes() == Codes{CBN_SELCHANGE, kComboSelectionChanged});
    CHECK(combo.Selection() == 2);
    CHECK_FALSE(IsOpen());
}

TEST_CASE("a long, wide list opens upward near the bottom, shows its selection and scrolls by pixels")
{
    Combo fixture(60, RectAt(100, GetSystemMetrics(SM_CYSCREEN) - 100, 420, 90));
    fixture.combo.SetItem(58, std::wstring(60, L'w').c_str(), 0, ComboItemFlags::SeparatorBelow, 0);
    fixture.combo.SelectItemByData(159);
    const CWindow list = fixture.Open();
    const RECT combo = fixture.combo.ScreenRect();
    CHECK(list.ScreenRect() == RECT{combo.left, combo.top - 400, combo.right, combo.top});
    CHECK((list.Style() & (WS_VSCROLL | WS_HSCROLL)) == (WS_VSCROLL | WS_HSCROLL));
    const int end = 60 * fixture.line + 12 - HeightOf(list.ClientRect());
    CHECK(GetScrollPos(list, SB_VERT) == end);
    test::SaveScreenshot(list, "combo_list_scrolled");

    const std::pair<int, int> linesAfterTurn[] = {{WHEEL_DELTA, 3}, {WHEEL_DELTA / 2, 5}, {WHEEL_DELTA / 2, 8}};
    for (const auto& [delta, lines] : linesAfterTurn)
    {
        test::TurnWheel(delta);
        CHECK(GetScrollPos(list, SB_VERT) == end - lines * fixture.line);
    }
    list.Send(WM_HSCROLL, SB_BOTTOM);
    CHECK(GetScrollPos(list, SB_HORZ) > 0);
    test::PressKey(VK_HOME);
    CHECK(GetScrollPos(list, SB_VERT) + GetScrollPos(list, SB_HORZ) == 0);
    CHECK(Highlight(list) == RectAt(1, 1, WidthOf(list.ClientRect()), fixture.line));
    test::PressKey(VK_ESCAPE);
    CHECK_FALSE(fixture.IsOpen());
}

TEST_CASE("the list stays on a monitor above the primary one")
{
    const RECT monitor = {0, -600, 800, 0};
    CHECK(PlaceDropList({10, -100, 110, -80}, 300, monitor) == RECT{10, -400, 110, -100});
    CHECK(PlaceDropList({10, -250, 110, -230}, 400, monitor) == RECT{10, -600, 110, -250});
    CHECK(PlaceDropList({10, -400, 110, -380}, 400, monitor) == RECT{10, -380, 110, 0});
}

TEST_CASE_FIXTURE(Combo, "nothing leaks, and an entry that cannot be stored is not added")
{
    test::CheckNoGuiLeaks([this] {
        test::MoveMouse(Open(), {20, 3 * line});
        test::PressKey(VK_ESCAPE);
    });
    for (int successes = 0; successes < 4; ++successes)
    {
        const int before = combo.Count();
        const test::FailingAllocation failing(successes, test::FailingAllocation::kAllOthers);
        const int index = combo.AddItem(L"New", 0, ComboItemFlags::None, 0);
        CHECK(index == (test::FailingAllocation::HasFailed() ? CB_ERR : before));
        CHECK(combo.Count() == before + (index != CB_ERR));
        CHECK(combo.Send(CB_GETCOUNT) == combo.Count());
    }
}
