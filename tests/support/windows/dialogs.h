// A dialog to put controls on, a way into modal dialogs, and a check of any dialog's layout.
#pragma once

#include "tests/support/test.h"
#include "ui/window/dialog.h"

#include <deque>
#include <functional>
#include <set>

namespace test
{

// An empty modeless dialog in the dialogs' font, shown in front. Like a settings page it hands up-down steps to their
// buddies and reflects notifications.
class HostDialog : public CDialogBase
{
public:
    // Sees every message first.
    std::function<MessageResult(const Message&)> onMessage;

    // The client area, in pixels of the screen.
    explicit HostDialog(const RECT& place = RectAt(100, 100, 420, 300));
    ~HostDialog() override;

    // A visible child at a place in pixels.
    CWindow Add(const wchar_t* className, int id, const RECT& place, DWORD style = 0, const wchar_t* text = L"");

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
};

// Answers the modal dialogs and message boxes that this thread opens while it lives: each new one gets the next action,
// which has to close it. A dialog too many is cancelled; that, or an action left over, fails the test.
//
//     const test::ModalDialogs answers{[](CWindow box) { test::PressButton(box, IDYES); }};
class ModalDialogs
{
public:
    using Action = std::function<void(CWindow dialog)>;

    ModalDialogs(std::initializer_list<Action> actions);
    ModalDialogs(const ModalDialogs&) = delete;
    ModalDialogs& operator=(const ModalDialogs&) = delete;
    ~ModalDialogs();

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);
    void Answer(CWindow dialog) const;

    // The dialogs come while the test holds this as a constant.
    mutable std::deque<Action> m_actions;
    mutable std::set<HWND> m_known;
    ModalDialogs* m_outer;
    UINT_PTR m_timer;
};

// Sends the command of a button, wherever the mouse is.
void PressButton(CWindow dialog, int id);

// Picks an entry of a combo box or a list box, and tells its parent as the user's choice would.
void ChooseEntry(CWindow list, int index);

std::wstring TextOf(CWindow window);
std::wstring MessageBoxText(CWindow box);

// Fails the test for each shown control that sticks out of the dialog, overlaps another or is too small for its text.
// Looks into child dialogs too.
void CheckDialogLayout(CWindow dialog);

} // namespace test
