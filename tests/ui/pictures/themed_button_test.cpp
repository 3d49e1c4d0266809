/*
 * Drives a themed button in a host dialog with simulated mouse and keys, and checks both what it
 * tells its parent and what it paints. The Button fixture turns the parent's messages into words
 * in events, and runs whileDropped inside the drop-down notification, the one moment at which the
 * button can be seen dropped. The second test collects a picture of each state, and demands that
 * no two are alike.
 */
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"
#include "tests/ui/pictures/ids.h"
#include "ui/controls/themed_button.h"
#include "ui/drawing/image_strip.h"

#include <algorithm>

namespace
{

constexpr int kButtonId = 4;
constexpr SIZE kSize = {80, 23};
constexpr COLORREF kRed = RGB(255, 0, 0);

struct Button
{
    Button()
    {
        REQUIRE(button.SubclassWindow(
            host.Add(WC_BUTTONW, kButtonId, RectAt(10, 10, kSize.cx, kSize.cy), WS_TABSTOP, L"&Manage")));
        host.onMessage = [this](const Message& message) {
            if (message.IsCommand(kButtonId, BN_CLICKED))
                events += "click ";
            if (message.IsNotification(kButtonId, kButtonDropDown))
            {
                const POINT menu = message.As<ButtonDropDownNotification>().menuPosition;
                events += std::to_string(menu.x) + "," + std::to_string(menu.y) + " ";
                whileDropped();
            }
            return kNotHandled;
        };
    }

    // The host's handler uses this and whileDropped; declared ahead of host and button, they are
    // destroyed after both.
    std::string events;
    std::function<void()> whileDropped = [] {};
    test::HostDialog host;
    CThemedButton button;
};

} // namespace

TEST_CASE_FIXTURE(Button, "the arrow part and the arrow keys drop down; the rest and the mnemonic click")
{
    test::Click(button, {70, 10});
    CHECK(button.HasFocus());
    test::PressKey(VK_DOWN);
    test::Click(button, {60, 10});
    // A click on the arrow puts the menu under the arrow part, at x = 63; the key puts it under
    // the left edge. Both use the button's height, 23, for y. The click at x = 60 falls short of
    // the arrow.
    CHECK(std::exchange(events, "") == "63,23 0,23 click ");

    button.Send(WM_SYSCHAR, L'm');
    button.SetDropDownArrow(false);
    test::Click(button, {70, 10});
    CHECK(events == "click click ");
}

TEST_CASE("the button shows its state, and its icon paler when disabled, and leaks nothing")
{
    CImageStrip strip;
    REQUIRE(strip.LoadPng(IDB_TEST_STRIP, {12, 12}));
    test::ForEachLook([&](const std::string& look) {
        Button fixture;
        CThemedButton& button = fixture.button;
        // Room for the seven pictures recorded below, 90 pixels apart: 7 * 90 = 630.
        const test::Canvas sheet(630, 33, GetSysColor(COLOR_BTNFACE));
        std::vector<test::Canvas> seen;
        const auto record = [&]() -> const test::Canvas& {
            test::Canvas shown = test::Canvas::OfWindow(button);
            CHECK(std::ranges::count(seen, shown) == 0);
            BitBlt(sheet.Dc(), 5 + 90 * int(seen.size()), 5, kSize.cx, kSize.cy, shown.Dc(), 0, 0, SRCCOPY);
            return seen.emplace_back(std::move(shown));
        };

        record();
        test::MoveMouse(button, {10, 10});
        test::PressMouse();
        record();
        test::ReleaseMouse();
        record();
        fixture.whileDropped = record;
        test::PressKey(VK_DOWN);
        // Reset before the next drop, whose picture would equal the one just recorded and fail the
        // check for duplicates.
        fixture.whileDropped = [] {};
        test::CheckNoGuiLeaks([&] { test::PressKey(VK_DOWN); });

        button.Enable(false);
        record();
        button.SetImage(&strip, 0);
        button.SetDropDownArrow(false);
        // The icon's pure red must be gone while the button is disabled, and back in full, 10 by
        // 10 pixels, once it is enabled.
        CHECK(record().Count(kRed) == 0);
        button.Enable();
        CHECK(record().Count(kRed) == 10 * 10);
        sheet.Save("themed_button_" + look);
    });
}
