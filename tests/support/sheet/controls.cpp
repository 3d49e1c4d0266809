/*
 * Works the controls of a dialog through window messages and reads back what they show. The
 * helpers that change something pump the message queue before they return, so the dialog has
 * handled what was posted when the test looks at it. For the Tab check, CheckLayoutAndTabOrder
 * collects the stops of the whole top-level window, and CheckReached then walks the dialog's
 * children against that set.
 */
#include "tests/support/sheet/sheet.h"

namespace test
{
namespace
{

constexpr int kLongestText = 1024;

void RequireEnabled(CWindow control)
{
    REQUIRE_MESSAGE(control.IsEnabled(), "control ", control.Id(), " is missing or disabled");
}

// The radio buttons of a group have one stop between them.
bool NeedsTabStop(CWindow control)
{
    // A group box takes no focus, and CheckReached judges a radio button by its group instead.
    if (control.IsOfClass(WC_BUTTONW))
        return (control.Style() & BS_TYPEMASK) != BS_GROUPBOX && !(control.Send(WM_GETDLGCODE) & DLGC_RADIOBUTTON);
    return std::ranges::any_of(
        std::array{WC_EDITW, WC_COMBOBOXW, WC_LISTBOXW, WC_LISTVIEWW, WC_TREEVIEWW, TRACKBAR_CLASSW},
        [&](const wchar_t* name) { return control.IsOfClass(name); });
}

void CheckReached(CWindow dialog, const std::set<HWND>& stops)
{
    bool groupHasStop = false;
    for (CWindow control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
    {
        // A stop counts for the controls after it until the next WS_GROUP. If radio button A is a
        // stop and B follows without WS_GROUP, B is reached; a C with WS_GROUP starts again from
        // its own state. This runs before the skip below because a hidden control can also begin a
        // group.
        groupHasStop = stops.contains(control) || (groupHasStop && !(control.Style() & WS_GROUP));
        if (!control.IsVisible() || !control.IsEnabled())
            continue;
        // The window class of dialogs: a nested one is walked with a group state of its own.
        if (control.IsOfClass(L"#32770"))
            CheckReached(control, stops);
        else if (NeedsTabStop(control) || (control.IsOfClass(WC_BUTTONW) && control.IsChecked()))
            CHECK_MESSAGE((NeedsTabStop(control) ? stops.contains(control) : groupHasStop),
                          "Tab does not reach control ", control.Id());
    }
}

} // namespace

void Check(CWindow button, bool checked)
{
    RequireEnabled(button);
    // A click toggles a check box, so one that already has the wanted state is left alone and
    // sends no notification.
    if (button.IsChecked() != checked)
        button.Send(BM_CLICK);
    PumpMessages();
}

void Type(CWindow edit, const std::wstring& text)
{
    RequireEnabled(edit);
    edit.Focus();
    // A combo box passes the focus on to its inner edit field, which is the window that
    // understands the EM_ messages.
    const CWindow field = edit.IsOfClass(WC_COMBOBOXW) ? CWindow(GetFocus()) : edit;
    field.Send(EM_SETSEL, 0, -1);
    field.Send(EM_REPLACESEL, TRUE, text.c_str());
    PumpMessages();
}

void Paste(CWindow edit, const std::wstring& text)
{
    RequireEnabled(edit);
    edit.Focus();
    const CWindow field = edit.IsOfClass(WC_COMBOBOXW) ? CWindow(GetFocus()) : edit;
    // Includes the terminator: "12" takes 6 bytes.
    const size_t size = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    REQUIRE(memory);
    std::memcpy(GlobalLock(memory), text.c_str(), size);
    GlobalUnlock(memory);
    REQUIRE(OpenClipboard(field));
    EmptyClipboard();
    const bool handedOver = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    // Closed before WM_PASTE, for which the edit control opens the clipboard itself.
    CloseClipboard();
    // The system owns the memory once it has accepted it. The REQUIRE waits until after this, as
    // it would leave the function with the block still allocated.
    if (!handedOver)
        GlobalFree(memory);
    REQUIRE(handedOver);
    field.Send(EM_SETSEL, 0, -1);
    field.Send(WM_PASTE);
    PumpMessages();
}

void Leave(CWindow field)
{
    // Focus alone does not press Cancel.
    CWindow(GetAncestor(field, GA_ROOT)).Item(IDCANCEL).Focus();
    PumpMessages();
}

void TypeAndLeave(CWindow edit, const std::wstring& text)
{
    Type(edit, text);
    Leave(edit);
}

void SelectRow(CWindow listView, int row)
{
    RequireEnabled(listView);
    // The mask limits the change to the selected bit, so a list that allows several rows keeps its
    // earlier selection.
    const LVITEMW item = {.state = LVIS_SELECTED, .stateMask = LVIS_SELECTED};
    listView.Send(LVM_SETITEMSTATE, row, &item);
    PumpMessages();
}

std::wstring CellText(CWindow listView, int row, int column)
{
    wchar_t text[kLongestText] = {};
    LVITEMW item = {.iSubItem = column, .pszText = text, .cchTextMax = kLongestText};
    listView.Send(LVM_GETITEMTEXTW, row, &item);
    return item.pszText;
}

std::wstring EntriesOf(CWindow comboBox)
{
    std::wstring entries;
    for (int index = 0; index < comboBox.Send(CB_GETCOUNT); ++index)
    {
        wchar_t text[kLongestText] = {};
        // CB_GETLBTEXT is given no buffer size, so an entry must fit in 1023 characters and the
        // terminator.
        comboBox.Send(CB_GETLBTEXT, index, text);
        entries += (index == 0 ? L"" : L";") + std::wstring(text);
    }
    return entries;
}

int SelectionOf(CWindow comboBox)
{
    // This is -1 when nothing is selected.
    return static_cast<int>(comboBox.Send(CB_GETCURSEL));
}

ModalDialogs::Action ExpectMessage(std::wstring text, int button)
{
    // The action runs later, so it owns its text. A wrong text is a CHECK, not a REQUIRE, so that
    // the button is still pressed and the box closes.
    return [text = std::move(text), button](CWindow box) {
        CHECK(MessageBoxText(box) == text);
        PressButton(box, button);
    };
}

void CheckLayoutAndTabOrder(CWindow dialog)
{
    CheckDialogLayout(dialog);
    const HWND root = GetAncestor(dialog, GA_ROOT);
    std::set<HWND> stops;
    // The search wraps round at the last stop, so the first window that is already in the set ends
    // the loop.
    for (HWND stop = GetNextDlgTabItem(root, nullptr, FALSE); stops.insert(stop).second;)
        stop = GetNextDlgTabItem(root, stop, FALSE);
    CheckReached(dialog, stops);
}

} // namespace test
