#include "foundation/scope_exit.h"
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"
#include "ui/controls/color_picker_button.h"
#include "ui/controls/color_picker_popup.h"

#include <shlwapi.h>

using namespace std::literals;

namespace
{

constexpr int kButtonId = 9;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOwnColour = RGB(12, 134, 56);
using Reports = std::vector<std::pair<UINT, COLORREF>>;

CWindow Popup()
{
    return test::FindOpenWindow(L"QL_ColorPopup");
}

// Of a colour that the popup shows once.
POINT SwatchOf(COLORREF colour)
{
    const RECT swatch = test::Canvas::OfWindow(Popup()).BoundsOf(colour);
    return {swatch.left + 2, swatch.top + 2};
}

struct Picker
{
    Picker()
    {
        REQUIRE(button.SubclassWindow(host.Add(WC_BUTTONW, kButtonId, RectAt(10, 10, 75, 23), WS_TABSTOP)));
        button.SetColor(kOwnColour);
        host.onMessage = [this](const Message& message) {
            if (message.id >= kColorChanged && message.id <= kColorCancelled)
                reports.emplace_back(message.id, static_cast<COLORREF>(message.wParam));
            return kNotHandled;
        };
    }

    void Open()
    {
        test::Click(button);
        REQUIRE(Popup().Exists());
        CHECK(TakeReports() == Reports{{kColorPopupOpened, button.GetColor()}});
    }

    Reports TakeReports() { return std::exchange(reports, {}); }

    Reports reports;
    test::HostDialog host;
    CColorPickerButton button;
};

} // namespace

TEST_CASE("a colour is picked with the mouse")
{
    test::ForEachLook([](const std::string& look) {
        Picker picker;
        picker.Open();
        const POINT red = SwatchOf(kRed);
        test::MoveMouse(Popup(), red);
        CHECK(picker.button.GetColor() == kOwnColour);
        test::SaveScreenshot(Popup(), "color_popup_" + look);
        test::Click(Popup(), red);
        CHECK(picker.TakeReports() ==
              Reports{{kColorChanged, kRed}, {kColorPopupClosed, kRed}, {kColorChosen, kRed}, {kColorChanged, kRed}});
        CHECK_FALSE(Popup());
        CHECK(picker.button.HasFocus());
        CHECK(test::Canvas::OfWindow(picker.button).Count(kRed) > 200);

        picker.Open();
        test::Click(Popup(), red);
        CHECK(picker.TakeReports() == Reports{{kColorChanged, kRed}, {kColorPopupClosed, kRed}, {kColorChosen, kRed}});
    });
}

TEST_CASE_FIXTURE(Picker, "every way of leaving the popup cancels once, and brings the old colour back")
{
    const std::function<void()> exits[] = {
        [] { test::PressKey(VK_ESCAPE); }, [&] { test::Click(host, {350, 250}); },      [&] { button.Focus(); },
        [] { ReleaseCapture(); },          [] { Popup().Send(WM_ACTIVATEAPP, FALSE); },
    };
    button.SetTrackSelection(true);
    for (const auto& leave : exits)
    {
        Open();
        test::PressKey(VK_DOWN);
        CHECK(button.GetColor() == kBlack);
        leave();
        test::PumpMessages();
        std::erase(reports, std::pair(kColorChanged, kOwnColour));
        CHECK(TakeReports() ==
              Reports{{kColorChanged, kBlack}, {kColorPopupClosed, kOwnColour}, {kColorCancelled, kOwnColour}});
        CHECK(button.GetColor() == kOwnColour);
        CHECK_FALSE(Popup());
    }
}

TEST_CASE_FIXTURE(Picker, "each swatch has its name as a tip")
{
    Open();
    test::MoveMouse(Popup(), SwatchOf(kRed));
    REQUIRE(test::PumpUntil([] { return test::FindOpenWindow(TOOLTIPS_CLASSW).Exists(); }));
    wchar_t name[80] = {};
    TTTOOLINFOW tool = {.cbSize = TTTOOLINFOW_V2_SIZE, .lpszText = name};
    test::FindOpenWindow(TOOLTIPS_CLASSW).Send(TTM_GETCURRENTTOOLW, 0, &tool);
    CHECK(name == L"Red"sv);
}

TEST_CASE_FIXTURE(Picker, "the colour dialog decides, and custom colours are kept even when it is cancelled")
{
    constexpr wchar_t kKey[] = L"Software\\ColorPickerTest";
    constexpr DWORD kCustom = RGB(9, 8, 7);
    const ScopeExit cleanUp([&] { SHDeleteKeyW(HKEY_CURRENT_USER, kKey); });
    SHSetValueW(HKEY_CURRENT_USER, kKey, L"CUSTOM_COLOR_3", REG_DWORD, &kCustom, sizeof kCustom);
    button.SetCustomColorsKey(kKey);

    for (const auto& [answer, outcome] : {std::pair(IDCANCEL, kColorCancelled), std::pair(IDOK, kColorChosen)})
    {
        Open();
        const test::ModalDialogs answers{[&](CWindow dialog) {
            Popup().Send(WM_ACTIVATEAPP, FALSE);
            test::PressButton(dialog, answer);
        }};
        test::PressKey(VK_UP);
        test::PressKey(VK_UP);
        test::PressKey(VK_RETURN);
        CHECK(TakeReports() == Reports{{kColorChanged, kAutomaticColor},
                                       {kColorChanged, kOwnColour},
                                       {kColorPopupClosed, kOwnColour},
                                       {outcome, kOwnColour}});
        for (const auto& [name, expected] : {std::pair(L"CUSTOM_COLOR_3", kCustom), {L"CUSTOM_COLOR_15", 0xFFFFFF}})
        {
            DWORD stored = 0;
            DWORD size = sizeof stored;
            SHGetValueW(HKEY_CURRENT_USER, kKey, name, nullptr, &stored, &size);
            CHECK(stored == expected);
        }
    }
}

TEST_CASE("a modal popup answers its choice, and passes WM_QUIT on")
{
    test::HostDialog host;
    const ColorPopupParams params = {.corner = {200, 200}, .colour = kRed, .owner = host};
    host.onMessage = [](const Message& message) -> MessageResult {
        if (message.id != WM_APP)
            return kNotHandled;
        CHECK(Popup().ScreenRect() == RectAt(200, 200, 8 * 18 + 4, 5 * 18 + 4));
        test::PressKey(VK_LEFT);
        test::PressKey(VK_SPACE);
        return 0;
    };
    host.Post(WM_APP);
    CHECK(CColorPickerPopup::RunModal(params) == RGB(255, 255, 255));

    PostQuitMessage(3);
    CHECK_FALSE(CColorPickerPopup::RunModal(params));
    CHECK_FALSE(Popup());
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0))
        DispatchMessageW(&message);
    CHECK(message.wParam == 3);
}

TEST_CASE("the arrow keys walk through the boxes that there are")
{
    constexpr int kAuto = -3;
    constexpr int kMore = -2;
    constexpr int kNone = -1;
    const struct
    {
        int from;
        UINT key;
        int withBoth;
        int withMoreOnly;
        int withNeither;
    } steps[] = {
        {kNone, VK_DOWN, 0, 0, 0},
        {kNone, VK_UP, kAuto, kMore, 39},
        {7, VK_RIGHT, 8, 8, 8},
        {8, VK_LEFT, 7, 7, 7},
        {11, VK_UP, 3, 3, 3},
        {5, VK_UP, kAuto, kMore, 39},
        {0, VK_LEFT, kAuto, kMore, 39},
        {33, VK_DOWN, kMore, kMore, 0},
        {39, VK_RIGHT, kMore, kMore, 0},
        {kMore, VK_DOWN, kAuto, 0, 0},
        {kMore, VK_LEFT, 39, 39, 39},
        {kAuto, VK_UP, kMore, kMore, 39},
        {kAuto, VK_RIGHT, 0, 0, 0},
        {4, VK_TAB, 4, 4, 4},
    };
    for (const auto& step : steps)
    {
        const auto walk = [&](bool automatic, bool more) {
            return int(ColorPopupLayout(automatic, more, {60, 13}, 2).Walk(ColorBox(step.from), step.key));
        };
        CAPTURE(step.from);
        CHECK(walk(true, true) == step.withBoth);
        CHECK(walk(false, true) == step.withMoreOnly);
        CHECK(walk(false, false) == step.withNeither);
    }
}

TEST_CASE("the popup stays on its owner's monitor")
{
    const RECT monitor = {1280, 0, 2080, 600};
    CHECK(PlaceColorPopup({1500, 100}, {150, 140}, 20, monitor) == RectAt(1500, 100, 150, 140));
    CHECK(PlaceColorPopup({2000, 500}, {150, 140}, 20, monitor) == RectAt(1930, 340, 150, 140));
    CHECK(PlaceColorPopup({1270, 100}, {150, 140}, 20, monitor) == RectAt(1280, 100, 150, 140));
}

TEST_CASE("the text look names the colour")
{
    CColorPickerButton button;
    CHECK(button.ColorText().View() == L"Automatic"sv);
    button.SetColor(kRed);
    CHECK(button.ColorText().View() == L"Red"sv);
    button.SetShowValues(true);
    CHECK(button.ColorText().View() == L"Red (R:255 G:0 B:0)"sv);
    button.SetColor(kOwnColour);
    button.SetChannelLabels(L"X");
    CHECK(button.ColorText().View() == L"X:12 .:134 .:56"sv);
}

TEST_CASE("both looks show the swatch in every state but disabled, and leak nothing")
{
    test::ForEachLook([](const std::string& look) {
        constexpr UINT kStates[] = {0, ODS_HOTLIGHT, ODS_FOCUS, ODS_SELECTED, ODS_DISABLED | ODS_DEFAULT};
        Picker picker;
        picker.button.SetColor(kAutomaticColor);
        picker.button.SetDefaultColor(kOwnColour);
        const test::Canvas sheet(600, 65, GetSysColor(COLOR_BTNFACE));
        for (const bool textLook : {false, true})
        {
            picker.button.SetTextLook(textLook);
            picker.button.Resize(110, HeightOf(picker.button.ClientRect()));
            for (int x = 5; const UINT state : kStates)
            {
                const test::Canvas canvas(110, HeightOf(picker.button.ClientRect()));
                DRAWITEMSTRUCT item = {.itemState = state, .hDC = canvas.Dc(), .rcItem = canvas.Bounds()};
                picker.button.Send(OCM_DRAWITEM, 0, &item);
                CHECK((canvas.Count(kOwnColour) == 0) == bool(state & ODS_DISABLED));
                BitBlt(sheet.Dc(), std::exchange(x, x + 120), textLook ? 35 : 5, 110, 23, canvas.Dc(), 0, 0, SRCCOPY);
            }
            test::CheckNoGuiLeaks([&] {
                test::Click(picker.button);
                test::PressKey(VK_DOWN);
                test::PressKey(VK_ESCAPE);
            });
        }
        sheet.Save("color_button_" + look);
    });
}

TEST_CASE("a theme gets one state at a time")
{
    CHECK(PushButtonThemeState({.disabled = true, .pressed = true, .isDefault = true}) == PBS_DISABLED);
    CHECK(PushButtonThemeState({.pressed = true, .hot = true, .isDefault = true}) == PBS_PRESSED);
    CHECK(PushButtonThemeState({.hot = true, .isDefault = true}) == PBS_HOT);
    CHECK(PushButtonThemeState({}) == PBS_NORMAL);
}
