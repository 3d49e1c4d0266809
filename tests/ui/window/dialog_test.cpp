/*
 * Runs real dialogs, property sheets, file dialogs and message boxes, and checks that the
 * library's objects are bound to them early enough and answer in the way Windows expects. A modal
 * call does not return until its window closes, so the tests set up test::ModalDialogs beforehand
 * with callbacks that inspect the open window and then close it. The page tests need no such help,
 * since their dialogs are modeless children of a host.
 */
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"
#include "tests/support/windows/language.h"
#include "tests/ui/window/ids.h"
#include "ui/helpers/dialog_items.h"
#include "ui/helpers/message_box.h"
#include "ui/helpers/translation.h"

using namespace std::literals;

namespace
{

constexpr int kItemHeight = 23;
constexpr COLORREF kBackground = RGB(1, 200, 3);

class ModalDialog : public CDialogImpl
{
public:
    ModalDialog() : CDialogImpl(IDD_TEST_MODAL) {}

private:
    // Messages handled here end in TRUE, except the colour message: its result must be the brush
    // itself, as the dialog manager takes it straight from the dialog procedure. The brush is a
    // member, so it lives as long as the dialog may paint with it.
    MessageResult ProcessWindowMessage(const Message& message) override
    {
        if (message.id == WM_CTLCOLORDLG)
            return reinterpret_cast<LRESULT>(m_brush.Get());
        // An owner-drawn list box asks for its item height while the dialog is still creating its
        // controls, before WM_INITDIALOG. The height arrives only if the object is bound by then.
        if (message.id == WM_MEASUREITEM)
            message.As<MEASUREITEMSTRUCT>().itemHeight = kItemHeight;
        else if (message.id == WM_INITDIALOG)
            CenterWindow();
        else if (message.IsCommand(IDOK))
            EndDialog(77);
        else
            return kNotHandled;
        return TRUE;
    }

    UniqueBrush m_brush{CreateSolidBrush(kBackground)};
};

struct Page : CPropertyPageImpl
{
    Page() : CPropertyPageImpl(IDD_TEST_PAGE) {}

    MessageResult ProcessWindowMessage(const Message& message) override
    {
        if (!message.IsNotification(PSN_APPLY))
            return kNotHandled;
        // The first refusal keeps the sheet open, so it takes a second OK to close it.
        return ++applies == 1 ? PSNRET_INVALID : PSNRET_NOERROR;
    }

    void OnPageRelease() override { ++releases; }

    int applies = 0;
    int releases = 0;
};

// Walks the direct children in z-order and ends each text with a bar, so a child without text
// shows up as an empty field between two bars.
std::wstring TextsOfChildren(CWindow parent)
{
    std::wstring texts;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts += test::TextOf(child) + L'|';
    return texts;
}

} // namespace

TEST_CASE("a modal dialog hears the messages before WM_INITDIALOG, answers colours directly, and centres itself")
{
    const test::HostDialog host;
    const test::ModalDialogs answers{[&](CWindow dialog) {
        const RECT place = dialog.ScreenRect();
        CHECK(place == CentredIn(host.ScreenRect(), {WidthOf(place), HeightOf(place)}));
        CHECK(dialog.Item(IDC_TEST_LIST).Send(LB_GETITEMHEIGHT) == kItemHeight);
        CHECK(test::Canvas::OfWindow(dialog).Count(kBackground) > 0);
        test::CheckDialogLayout(dialog);
        // Return presses the default button, whose IDOK ends the dialog with 77.
        test::PressKey(VK_RETURN);
    }};
    ModalDialog dialog;
    CHECK(dialog.DoModal(host) == 77);
    CHECK_FALSE(dialog.Handle());
    CHECK(CDialogImpl(1).DoModal(host) <= 0);
}

TEST_CASE("a property page is bound, titled, can refuse to apply, and hears of its release")
{
    Page page;
    page.SetTitle(L"Seite");
    // The sheet takes over the page handle and destroys it when it closes, which is what leads to
    // the release counted below.
    HPROPSHEETPAGE handle = page.CreatePage();
    PROPSHEETHEADERW sheet = {.dwSize = sizeof sheet, .nPages = 1, .phpage = &handle};
    const test::ModalDialogs answers{[&](CWindow dialog) {
        wchar_t title[16] = {};
        TCITEMW tab = {.mask = TCIF_TEXT, .pszText = title, .cchTextMax = 16};
        TabCtrl_GetItem(PropSheet_GetTabControl(dialog), 0, &tab);
        CHECK(title == L"Seite"sv);
        test::PressButton(dialog, IDOK);
        test::PressButton(dialog, IDOK);
    }};
    PropertySheetW(&sheet);
    CHECK(page.applies == 2);
    CHECK(page.releases == 1);
}

TEST_CASE("a file dialog's hook is bound")
{
    struct Hook : CFileDialogHook
    {
        using CFileDialogHook::InstallHook;

        MessageResult ProcessWindowMessage(const Message& message) override
        {
            // The hook's own window is a child of the file dialog, so the cancel goes to the
            // parent. It is posted, not sent, to let the dialog finish its initialization first.
            if (message.IsNotification(CDN_INITDONE))
                sawInit = Parent().Post(WM_COMMAND, IDCANCEL);
            return kNotHandled;
        }

        bool sawInit = false;
    } hook;
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW request = {.lStructSize = sizeof request, .lpstrFile = file, .nMaxFile = MAX_PATH};
    hook.InstallHook(request);
    CHECK_FALSE(GetOpenFileNameW(&request));
    // Shows that the dialog was cancelled from the hook; a call that failed before opening
    // anything would return false as well.
    CHECK(hook.sawInit);
}

// The body runs anew for each subcase, so both start with a fresh page and panel.
TEST_CASE("a page with an inserted panel")
{
    const test::HostDialog host;
    CDialogImpl page(IDD_TEST_PAGE);
    CDialogImpl panel(IDD_TEST_PANEL);
    REQUIRE(page.Create(host));
    REQUIRE(panel.Create(page));
    page.Enable();
    // Puts the panel directly behind the name field in z-order, in the midst of the page's own
    // controls. The children then no longer line up one to one with the page's template, which the
    // reloading of texts has to cope with. The flags make the four zeros meaningless.
    SetWindowPos(panel, page.Item(IDC_TEST_NAME), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    SUBCASE("is translated anew, and keeps what was typed and the focus")
    {
        page.Item(IDC_TEST_NAME).Focus();
        test::TypeText(L" Keep\u00A0  ");
        const CUiLanguage language = test::MakeLanguage({{L"Size:", L"Größe:"}, {L"Keep", L"Behalten"}});
        ReloadDialogTexts(&language, page, IDD_TEST_PAGE, host);
        // The empty field after the typed text is the panel. The typed Keep stays, although the
        // language has a translation for that word and applies it to the label.
        CHECK(TextsOfChildren(page) == L"&Name:| Keep\u00A0  ||Größe:|Behalten|"s);
        ReloadDialogTexts(nullptr, page, IDD_TEST_PAGE, host);
        CHECK(TextsOfChildren(page) == L"&Name:| Keep\u00A0  ||Size:|Keep|"s);
        CHECK(TextsOfChildren(host) == L"Page|"s);
        CHECK(page.Item(IDC_TEST_NAME).HasFocus());
        // Trimming takes the plain blanks at both ends and leaves the non-breaking space.
        CHECK(GetDlgItemTextTrimmedW(page, IDC_TEST_NAME).View() == L"Keep\u00A0"sv);
        CHECK(GetDlgItemTextTrimmedA(page, 999).IsEmpty());
    }
    SUBCASE("gets the commands of its focused controls")
    {
        const CWindow inner = panel.Item(IDC_TEST_CHECK);
        // Builds the message that a click on the check box would send, with frame as the window it
        // is addressed to.
        const auto forward = [&](HWND frame) {
            return ForwardCommandToNestedDialog({frame, WM_COMMAND, IDC_TEST_CHECK, LPARAM(inner.Handle())});
        };
        page.Item(IDC_TEST_NAME).Focus();
        CHECK_FALSE(forward(host));
        inner.Focus();
        CHECK(forward(host));
        // The panel is the direct parent of the check box, so there is no nested dialog below it
        // to forward to.
        CHECK_FALSE(forward(panel));
    }
}

TEST_CASE("a message box uses a translated format only when it reads the same arguments")
{
    // The first translation reads one string, like its source, since %% reads no argument. The
    // second adds %n, which would take an argument that was never passed, so the box must show the
    // source text instead.
    const CUiLanguage language = test::MakeLanguage(
        {{L"Drop %s?", L"%s zu 100%% löschen?"}, {L"Take %s?", L"%s%n nehmen?"}, {kProductTitle, L"T"}});
    const auto expect = [](std::wstring title, std::wstring text) {
        return [=](CWindow box) {
            CHECK(test::TextOf(box) == title);
            CHECK(test::MessageBoxText(box) == text);
            test::PressButton(box, IDNO);
        };
    };
    // One callback for each box, in the order in which they open. The formatted boxes are expected
    // to keep the product title as it is, the plain one to show its translation.
    const test::ModalDialogs answers{expect(kProductTitle, L"A zu 100% löschen?"), expect(kProductTitle, L"Take A?"),
                                     expect(L"T", L"Plain")};
    CHECK(ShowProductMessageBoxF(nullptr, L"Drop %s?", MB_YESNO, &language, L"A") == IDNO);
    ShowProductMessageBoxF(nullptr, L"Take %s?", MB_YESNO, &language, L"A");
    ShowProductMessageBox(nullptr, L"Plain", MB_YESNO, &language);
}
