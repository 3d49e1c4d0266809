/*
 * Exercises the binding between window objects and real windows: creation, subclassing,
 * destruction from within a handler, exceptions, class registration, reflected notifications and
 * the splitter. Most tests hang a ScriptedWindow in a host dialog and give it lambdas for its
 * messages, then send messages and compare the results with what the window's own procedure would
 * answer. Several lambdas destroy or delete the very object that is calling them, so the order of
 * events matters as much as the results.
 */
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"
#include "ui/window/splitter.h"

#include <stdexcept>

namespace
{

constexpr WindowClass kPlainClass = {.name = L"TestPlain"};
constexpr UINT kProbe = WM_APP + 1;

struct ScriptedWindow : CWindowImpl
{
    std::function<MessageResult(const Message&)> onMessage = [](const Message&) { return kNotHandled; };
    std::function<void()> onFinal = [] {};

    // Calls a copy of the function, because the handler may delete this object and with it
    // onMessage, while the lambda and its captures are still in use. OnFinalMessage does the same
    // for onFinal.
    MessageResult ProcessWindowMessage(const Message& message) override { return std::function(onMessage)(message); }
    void OnFinalMessage() override { std::function{onFinal}(); }
};

WNDPROC g_belowForeign;

// Stands for a subclass by other code: it passes each message on to the procedure that it
// replaced, kept in g_belowForeign.
LRESULT CALLBACK ForeignProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(g_belowForeign, window, id, wParam, lParam);
}

} // namespace

TEST_CASE("the final message waits for the outermost call, and the object may delete itself in it")
{
    test::HostDialog host;
    std::string events;
    auto* window = new ScriptedWindow;
    window->onMessage = [&](const Message& message) -> MessageResult {
        if (message.id == WM_NCCREATE)
            events += "created ";
        if (message.id != kProbe)
            return kNotHandled;
        // Destroying the window inside its own handler unbinds the object at once, but the object
        // must stay alive until this call has returned its 7. Only then does onFinal run and
        // delete it.
        window->Destroy();
        events += window->Handle() ? "bound " : "unbound ";
        return 7;
    };
    window->onFinal = [&] {
        events += "final";
        delete window;
    };
    REQUIRE(window->Create(kPlainClass, {.parent = host}));
    // Sent through a separate CWindow that holds just the handle, as the ScriptedWindow is gone by
    // the time the call returns.
    CHECK(CWindow(window->Handle()).Send(kProbe) == 7);
    CHECK(events == "created unbound final");
}

TEST_CASE("a window goes on without its object, even when that is deleted in a handler or was subclassed over")
{
    test::HostDialog host;
    const CWindow edit = host.Add(WC_EDITW, 1, RectAt(0, 0, 80, 20), 0, L"text");
    const LONG_PTR original = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    auto* object = new ScriptedWindow;
    object->onMessage = [&](const Message& message) {
        // Happens only once: the object is gone after the first WM_GETTEXTLENGTH, so the one that
        // reading the text may send later no longer gets here.
        if (message.id == WM_GETTEXTLENGTH)
            delete object;
        return kNotHandled;
    };
    REQUIRE(object->SubclassWindow(edit));
    // The window already has an object, so a second one is refused.
    CHECK_FALSE(ScriptedWindow().SubclassWindow(edit));

    LONG_PTR expected = original;
    SUBCASE("on top") {}
    SUBCASE("below another procedure")
    {
        // With a foreign procedure on top, the deleted object cannot put the original back without
        // cutting that procedure out. It has to stay installed, and messages must still reach the
        // edit control through it.
        expected = reinterpret_cast<LONG_PTR>(ForeignProc);
        g_belowForeign = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, expected));
    }
    CHECK(edit.Send(WM_GETTEXTLENGTH) == 4);
    CHECK(test::TextOf(edit) == std::wstring(L"text"));
    CHECK(GetWindowLongPtrW(edit, GWLP_WNDPROC) == expected);
}

TEST_CASE("an exception in a handler leaves the message to the default")
{
    test::HostDialog host;
    ScriptedWindow window;
    REQUIRE(window.Create(kPlainClass, {.parent = host, .text = L"abc"}));
    window.onMessage = [](const Message&) -> MessageResult { throw std::runtime_error("no"); };
    // The default answers with the length of abc, as if the handler had declined the message.
    CHECK(window.Send(WM_GETTEXTLENGTH) == 3);
}

TEST_CASE("a registered class works without an object, takes one later, and is gone after the shut-down")
{
    // The inner block destroys the host and its windows before the classes are unregistered, since
    // Windows does not remove a class that still has a window.
    constexpr WindowClass kLateClass = {.name = L"TestLate"};
    {
        test::HostDialog host;
        REQUIRE(CWindowImpl::RegisterWindowClass(kLateClass));
        const CWindow plain = host.Add(kLateClass.name, 1, RectAt(0, 0, 10, 10), 0, L"abc");
        CHECK(plain.Send(WM_GETTEXTLENGTH) == 3);

        ScriptedWindow object;
        object.onMessage = [](const Message& message) { return message.id == kProbe ? MessageResult(5) : kNotHandled; };
        REQUIRE(object.SubclassWindow(plain));
        CHECK(plain.Send(kProbe) == 5);
        CHECK(plain.Send(WM_GETTEXTLENGTH) == 3);
    }
    UnregisterLibraryClasses();
    WNDCLASSW info;
    CHECK_FALSE(GetClassInfoW(ThisModule(), kLateClass.name, &info));
    // After the removal, the same name can be registered again.
    CHECK(CWindowImpl::RegisterWindowClass(kLateClass));
}

TEST_CASE("a superclassed combo box works, and its edit field's messages reach the second map")
{
    struct Combo : CWindowImpl
    {
        MessageResult OnFieldMessage(const Message& message)
        {
            // Answering WM_CHAR with 0 swallows the x before the edit field sees it, so typing axb
            // leaves ab. Other characters go on to the field.
            return message.id == WM_CHAR && message.wParam == L'x' ? MessageResult(0) : kNotHandled;
        }

        CContainedWindow<Combo> field{*this, &Combo::OnFieldMessage};
    } combo;
    test::HostDialog host;
    REQUIRE(combo.Create({.name = L"TestCombo", .baseClass = WC_COMBOBOXW},
                         {.parent = host, .rect = {5, 5, 120, 100}, .style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWN}));
    // The first child of a combo box with CBS_DROPDOWN is its edit field, which holds the focus
    // while the user types.
    REQUIRE(combo.field.SubclassWindow(GetWindow(combo, GW_CHILD)));
    combo.Focus();
    test::TypeText(L"axb");
    CHECK(test::TextOf(combo) == std::wstring(L"ab"));
}

TEST_CASE("notifications are reflected to their control, and its answer comes back through the dialog")
{
    test::HostDialog host;
    ScriptedWindow control;
    std::vector<UINT> seen;
    REQUIRE(control.Create(kPlainClass, {.parent = host, .id = 12}));
    // Set after Create, so that seen holds none of the messages of the creation.
    control.onMessage = [&](const Message& message) {
        seen.push_back(message.id);
        return message.id == OCM_NOTIFY ? MessageResult(42) : kNotHandled;
    };

    NMHDR notification = {control, 12, NM_CLICK};
    DRAWITEMSTRUCT draw = {.CtlType = ODT_BUTTON, .hwndItem = control};
    MEASUREITEMSTRUCT measure = {.CtlType = ODT_LISTBOX, .CtlID = 12};
    MEASUREITEMSTRUCT menuItem = {.CtlType = ODT_MENU, .CtlID = 12};
    CHECK(host.Send(WM_NOTIFY, 12, &notification) == 42);
    host.Send(WM_COMMAND, 12, control.Handle());
    // Without a control handle this is a command from a menu or an accelerator, so it is not
    // reflected, although the id matches.
    host.Send(WM_COMMAND, 12, 0);
    host.Send(WM_DRAWITEM, 12, &draw);
    // WM_MEASUREITEM names no window, so the control has to be found by CtlID. The menu item has
    // the same id, and is told apart only by its type.
    host.Send(WM_MEASUREITEM, 0, &measure);
    host.Send(WM_MEASUREITEM, 0, &menuItem);
    CHECK(seen == std::vector<UINT>{OCM_NOTIFY, OCM_COMMAND, OCM_DRAWITEM, OCM_MEASUREITEM});
}

TEST_CASE("the splitter keeps its proportion through size 0, follows a drag, and passes notifications up")
{
    test::HostDialog host;
    CSplitter splitter;
    REQUIRE(splitter.Create(host));
    const auto pane = [&](int id) -> CWindow {
        return CreateWindowW(WC_BUTTONW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, splitter,
                             reinterpret_cast<HMENU>(INT_PTR{id}), nullptr, nullptr);
    };
    const CWindow top = pane(21);
    const CWindow bottom = pane(22);
    const int bar = GetSystemMetrics(SM_CYSIZEFRAME);
    splitter.SetPanes(top, bottom);
    splitter.SetPosition(25);
    // The bar takes its share first, which leaves 100 for the panes, 25 of them on top.
    splitter.Resize(150, 100 + bar);
    CHECK(top.RectInParent() == RECT{0, 0, 150, 25});

    splitter.Resize(0, 0);
    // A quarter of 200 is 50. The proportion has to be remembered, since the size 0 in between
    // leaves nothing to derive it from.
    splitter.Resize(150, 200 + bar);
    CHECK(bottom.RectInParent() == RECT{0, 50 + bar, 150, 200 + bar});

    // Grabs the bar one pixel below its upper edge and moves it by 70: 50 + 70 = 120.
    test::Drag(splitter, {10, 51}, {10, 121});
    CHECK(splitter.Position() == 120);
    test::Drag(splitter, {10, 121}, {10, 280});
    // The second drag would lead to 120 + 159 = 279, and stops where the lower pane has no height
    // left.
    CHECK(splitter.Position() == 200);

    int clicked = 0;
    host.onMessage = [&](const Message& message) {
        clicked += message.IsCommand(21, BN_CLICKED);
        return kNotHandled;
    };
    test::Click(top);
    CHECK(clicked == 1);
}
