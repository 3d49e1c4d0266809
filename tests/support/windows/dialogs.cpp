/*
 * Gives tests a real dialog to put controls in, and answers the modal dialogs that the tested code
 * opens. A modal dialog keeps its caller waiting in a message loop, so the answers come from a
 * timer that this loop dispatches. ModalDialogs objects nest: they form a chain from the innermost
 * outwards, only the innermost answers, and they must be destroyed in reverse order. The helpers
 * at the end send the messages that a user's click or choice would cause.
 */
#include "tests/support/windows/dialogs.h"

#include "tests/support/windows/input.h"
#include "ui/controls/num_edit.h"

namespace test
{
namespace
{

constexpr std::wstring_view kDialogClass = L"#32770";
constexpr UINT kPollMs = 20;

// The timer callback receives no pointer of ours, so it finds its object here.
ModalDialogs* g_innermost = nullptr;

// Follows the memory layout of a dialog template, which must be DWORD-aligned. The zero words
// stand for no menu, the standard dialog class and an empty title; DS_SETFONT makes the font's
// size and name follow.
struct alignas(DWORD) EmptyTemplate
{
    DLGTEMPLATE header = {.style = WS_POPUP | DS_SETFONT};
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
    WORD points = 8;
    wchar_t face[13] = L"MS Shell Dlg";
};

} // namespace

HostDialog::HostDialog(const RECT& place)
{
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const EmptyTemplate empty;
    REQUIRE(Bind(CreateDialogIndirectParamW(ThisModule(), &empty.header, nullptr, DialogProc, 0)));
    Move(place);
    BringToFront(*this);

    // The mouse stays where the last test left it, and would make a control there hot.
    MoveMouse(*this, {-1, -1});
}

HostDialog::~HostDialog()
{
    // Destroying the window still sends messages, and the callback may refer to locals of the test
    // that are already gone.
    onMessage = nullptr;
    Destroy();
}

CWindow HostDialog::Add(const wchar_t* className, int id, const RECT& place, DWORD style, const wchar_t* text)
{
    const CWindow control =
        CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top, WidthOf(place),
                        HeightOf(place), Handle(), reinterpret_cast<HMENU>(INT_PTR{id}), ThisModule(), nullptr);
    REQUIRE(control.Exists());
    // A control created this way starts with the system font, not with that of the dialog.
    control.Send(WM_SETFONT, Font());
    return control;
}

MessageResult HostDialog::ProcessWindowMessage(const Message& message)
{
    // The test's callback comes first and can keep a message from the default handling below.
    if (const MessageResult result = onMessage ? onMessage(message) : kNotHandled)
        return result;
    if (const MessageResult result = ForwardUpDownStep(message))
        return result;
    return ReflectNotifications(message);
}

ModalDialogs::ModalDialogs(std::initializer_list<Action> actions)
    : m_actions(actions), m_outer(std::exchange(g_innermost, this)), m_timer(SetTimer(nullptr, 0, kPollMs, OnTimer))
{
    // Dialogs that are open already are not for this object to answer. The timer cannot interfere
    // here, since its callback runs only when messages are dispatched.
    for (const CWindow window : OpenWindows(kDialogClass))
        m_known.insert(window);
}

ModalDialogs::~ModalDialogs()
{
    KillTimer(nullptr, m_timer);
    g_innermost = m_outer;
    CHECK_MESSAGE(m_actions.empty(), "an expected dialog did not open");
}

void CALLBACK ModalDialogs::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    const ModalDialogs* const self = g_innermost;
    // A tick that was queued before KillTimer can still arrive after the last object is gone.
    if (!self)
        return;
    for (const CWindow dialog : OpenWindows(kDialogClass))
    {
        // The insertion fails for a dialog seen before, so each is answered once even if it stays
        // open over many ticks.
        if (!self->m_known.insert(dialog).second)
            continue;
        // Otherwise an outer object would take this dialog for a new one if it is still open when
        // the inner object ends.
        for (const ModalDialogs* outer = self->m_outer; outer; outer = outer->m_outer)
            outer->m_known.insert(dialog);
        self->Answer(dialog);
        // The action may have opened or closed windows, so the rest of the list is out of date;
        // the next tick makes a new one.
        return;
    }
}

// A failed REQUIRE must not unwind through the dialog's loop, nor leave it running.
void ModalDialogs::Answer(CWindow dialog) const
{
    if (m_actions.empty())
    {
        FAIL_CHECK("an unexpected dialog: ", Describe(TextOf(dialog) + L" " + MessageBoxText(dialog)));
        ::EndDialog(dialog, IDCANCEL);
        return;
    }
    // Taken off the queue before it runs: the action may open a further dialog, whose tick enters
    // this function again and needs the next action.
    const Action action = std::move(m_actions.front());
    m_actions.pop_front();
    try
    {
        action(dialog);
    }
    catch (...)
    {
        FAIL_CHECK("the answer to a dialog was cut short");
        ::EndDialog(dialog, IDCANCEL);
    }
}

void PressButton(CWindow dialog, int id)
{
    dialog.Send(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), dialog.Item(id));
}

void ChooseEntry(CWindow list, int index)
{
    static_assert(CBN_SELCHANGE == LBN_SELCHANGE);
    // Setting the selection by message does not notify the parent, so the notifications are sent
    // by hand below. An index past the end gives -1 and fails the test.
    REQUIRE(list.Send(list.IsOfClass(WC_LISTBOXW) ? LB_SETCURSEL : CB_SETCURSEL, index) == index);
    if (list.IsOfClass(WC_COMBOBOXW))
        list.Parent().Send(WM_COMMAND, MAKEWPARAM(list.Id(), CBN_SELENDOK), list);
    list.Parent().Send(WM_COMMAND, MAKEWPARAM(list.Id(), CBN_SELCHANGE), list);
}

std::wstring TextOf(CWindow window)
{
    return window.Text().Text();
}

std::wstring MessageBoxText(CWindow box)
{
    for (CWindow child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        // The icon of a message box is a static control too, and has to be skipped to reach the
        // text.
        if (child.IsOfClass(WC_STATICW) && (child.Style() & SS_TYPEMASK) != SS_ICON)
            return TextOf(child);
    }
    return {};
}

} // namespace test
