#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"
#include "ui/controls/num_edit.h"

using namespace std::literals;

namespace
{

struct Field
{
    Field()
    {
        host.Add(WC_EDITW, 1, RectAt(10, 10, 100, 24), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
        upDown = host.Add(UPDOWN_CLASSW, 2, {}, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS);
        REQUIRE(edit.Attach(host, 1, 2));
    }

    std::wstring Text() const { return test::TextOf(edit); }

    test::HostDialog host;
    CWindow upDown;
    CNumEdit edit;
};

} // namespace

TEST_CASE_FIXTURE(Field, "the arrows step one shown unit from the typed text, within the range")
{
    edit.Init(0, 50800, 50500, kInchScale);
    CHECK(upDown.Send(UDM_GETPOS32) == 50500);
    test::Click(upDown, {4, 3});
    CHECK(edit.GetValue() == 50754);
    test::Click(upDown, {4, 3});
    CHECK(Text() == L"200.0"s);

    edit.Focus();
    edit.Send(EM_SETSEL, 0, -1);
    test::TypeText(L"2.5");
    test::PressKey(VK_DOWN);
    CHECK(Text() == L"1.5"s);

    edit.Init(0, INT32_MAX, INT32_MAX - 1, kInchScale);
    test::PressKey(VK_UP);
    CHECK(edit.GetValue() == INT32_MAX);
}

TEST_CASE_FIXTURE(Field, "reading clamps and says so, but a refused text keeps the value")
{
    edit.Init(10, 100, 500);
    const std::tuple<const wchar_t*, int32_t, bool> steps[] = {
        {L"abc", 100, false}, {L"", 10, true}, {L"42x", 42, false}, {L"-", 42, false}, {L"99999999999", 100, true}};
    for (const auto& [text, value, expectClamp] : steps)
    {
        bool clamped = !expectClamp;
        edit.SetText(text);
        CHECK(edit.GetValue(&clamped) == value);
        CHECK(clamped == expectClamp);
        CHECK(Text() == text);
    }
}

TEST_CASE_FIXTURE(Field, "a typed number survives a new unit, and a new range that holds the value")
{
    edit.Init(0, 1000, 100, kMillimetreScale);
    edit.SetText(L"25.40");
    edit.SetRange(50, 900);
    CHECK(Text() == L"25.40"s);
    edit.SetScale(kInchScale);
    CHECK(Text() == L"1.0"s);
    edit.SetRange(0, 127);
    CHECK(Text() == L"0.5"s);
}
