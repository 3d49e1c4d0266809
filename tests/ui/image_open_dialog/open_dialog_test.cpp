/*
 * Runs the real file dialog with its docked preview pane and operates both as a user would.
 * Showing the dialog blocks, so each test first queues handlers in ModalDialogs, which answer the
 * dialogs in turn while the call is running. The helpers find the pane, its list and the toolbar
 * button by window class or command, and PictureFolder supplies a folder with a single picture.
 * The tests cover the returned file name, the preview toggle and the layout kept in the registry.
 */
#include "tests/support/files.h"
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"
#include "tests/ui/image_open_dialog/rows.h"
#include "ui/image_open_dialog/image_open_dialog.h"
#include "ui/image_open_dialog/img_dlg.h"
#include "ui/image_open_dialog/preview_button.h"

namespace
{

constexpr wchar_t kStateKey[] = L"Software\\QuilletOpenDialogTest";

// Searches anew at each call, so the result is null once the pane has been destroyed.
CWindow Pane()
{
    return FindWindowW(L"IQL_DOCKWINDOW", nullptr);
}

CWindow PaneList()
{
    // The pane's first child holds the content, and the list is a child of that.
    return FindWindowExW(GetWindow(Pane(), GW_CHILD), nullptr, WC_LISTVIEWW, nullptr);
}

// As the picture is near its lower edge, and no icon is.
bool ShowsOrange()
{
    const test::Canvas view =
        test::Canvas::OfWindow(FindWindowExW(GetWindow(Pane(), GW_CHILD), nullptr, L"IQL_IMG_PREVIEW", nullptr));
    const COLORREF colour = view.At(view.Bounds().right / 2, view.Bounds().bottom - 5);
    // Thresholds instead of an exact colour leave room for the blending that scaling causes.
    return GetRValue(colour) > 200 && GetBValue(colour) < 50;
}

// Where a pane docked at the bottom belongs: 30 pixels in from either side and overlapping the
// dialog by 2. A 640x440 dialog at (50, 40) puts it at (80, 478), 580 wide.
RECT RectBelow(CWindow dialog, int height)
{
    const RECT rect = dialog.ScreenRect();
    return RectAt(rect.left + 30, rect.bottom - 2, WidthOf(rect) - 60, height);
}

void SaveScreenshotWithPane(CWindow dialog)
{
    const RECT origin = dialog.ScreenRect();
    const test::Canvas both(WidthOf(origin), Pane().ScreenRect().bottom - origin.top);
    // The pane comes second so that it covers the overlapping strip.
    for (const CWindow window : {dialog, Pane()})
    {
        const RECT place = Moved(window.ScreenRect(), -origin.left, -origin.top);
        BitBlt(both.Dc(), place.left, place.top, WidthOf(place), HeightOf(place), test::Canvas::OfWindow(window).Dc(),
               0, 0, SRCCOPY);
    }
    both.Save("image_open_dialog");
}

// The system follows the drag in a loop of its own, in which only a timer gets a turn.
void DragPaneEdge(int distance)
{
    // Static because the timer callback is a plain function pointer and cannot capture.
    static POINT target;
    const RECT client = Pane().ClientRect();
    // Two pixels above the bottom lies within the strip that resizes the pane.
    const POINT grip = {client.right / 2, client.bottom - 2};
    target = Pane().ToScreen({grip.x, grip.y + distance});
    test::MoveMouse(Pane(), grip);
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) CALLBACK {
        POINT cursor;
        GetCursorPos(&cursor);
        // The position was read before this move. The first tick therefore moves the mouse to the
        // target, and a later one, finding it already there, releases the button.
        SetCursorPos(target.x, target.y);
        mouse_event(cursor.y == target.y ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_MOVE, 0, 0, 0, 0);
    });
    test::PressMouse();
    // The drag must be over by now, since nothing else would release the button.
    KillTimer(nullptr, timer);
}

std::wstring ButtonTip(CWindow toolbar)
{
    wchar_t text[80] = {};
    // A tool is identified by the toolbar and the command together. The text starts out zeroed, so
    // an unknown tool yields an empty string.
    TTTOOLINFOW tool = {.cbSize = sizeof tool, .hwnd = toolbar, .uId = kTogglePreviewCommand, .lpszText = text};
    CWindow(reinterpret_cast<HWND>(toolbar.Send(TB_GETTOOLTIPS))).Send(TTM_GETTEXTW, std::size(text), &tool);
    return text;
}

void ClickPreviewButton(CWindow toolbar)
{
    RECT button = {};
    REQUIRE(toolbar.Send(TB_GETRECT, kTogglePreviewCommand, &button));
    test::Click(toolbar, {button.left + WidthOf(button) / 2, button.top + HeightOf(button) / 2});
}

// Highlights the folder's only file.
void SelectFile(CWindow dialog)
{
    // The shell fills its view in its own time, so the row has to be awaited before it can be
    // selected.
    const CWindow shellView = FindWindowExW(dialog, nullptr, L"SHELLDLL_DefView", nullptr);
    const CWindow files = FindWindowExW(shellView, nullptr, WC_LISTVIEWW, nullptr);
    REQUIRE(test::PumpUntil([&] { return RowCount(files) == 1; }));
    files.Focus();
    LVITEMW item = {.state = LVIS_SELECTED | LVIS_FOCUSED, .stateMask = LVIS_SELECTED | LVIS_FOCUSED};
    files.Send(LVM_SETITEMSTATE, 0, &item);
}

void Accept(CWindow dialog)
{
    SelectFile(dialog);
    test::PressButton(dialog, IDOK);
}

struct PictureFolder
{
    PictureFolder() { test::WriteWholeFile(path, test::ReadFixture("sun.png")); }

    // The dialog leaves the process in the folder.
    ~PictureFolder() { SetCurrentDirectoryW(L"C:\\"); }

    // Must stay above path, which is built from it. It is destroyed after the destructor's body,
    // when the process has left the folder; Windows does not remove a process's current directory.
    const test::TempFolder folder;
    const std::wstring path = folder / L"sun.png";
};

} // namespace

TEST_CASE_FIXTURE(PictureFolder, "a file is previewed and picked, and a cancel picks none")
{
    OwnedImageDialog picker;
    REQUIRE_OK(ImgDlg_Create(path.c_str(), 0, FilterOptions::None, nullptr, nullptr, picker));
    // One handler for each ImgDlg_Show below: the first accepts, the second cancels.
    const test::ModalDialogs answers{
        [&](CWindow dialog) {
            CHECK(Pane().IsVisible());
            CHECK(Pane().ScreenRect() == RectBelow(dialog, 150));
            // Moves the dialog to (30, 40) to see that the pane follows.
            dialog.Move(Moved(dialog.ScreenRect(), 30 - dialog.ScreenRect().left, 40 - dialog.ScreenRect().top));
            CHECK(Pane().ScreenRect() == RectBelow(dialog, 150));

            SelectFile(dialog);
            // The rows and the picture arrive while messages are pumped, so both are awaited.
            REQUIRE(test::PumpUntil([] { return ValueOf(PaneList(), L"Dimensions") == L"640x400"; }));
            CHECK(test::PumpUntil(ShowsOrange));
            SaveScreenshotWithPane(dialog);
            test::PressButton(dialog, IDOK);
        },
        [](CWindow dialog) {
            SelectFile(dialog);
            test::PressButton(dialog, IDCANCEL);
        }};

    REQUIRE(ImgDlg_Show(picker.get(), nullptr) == kOk);
    CHECK_FALSE(Pane().Handle());
    wchar_t name[MAX_PATH] = {};
    // Goes in as the buffer's capacity and comes back as the size needed, terminator included.
    uint32_t length = MAX_PATH;
    CHECK_OK(ImgDlg_GetFileName(picker.get(), name, &length));
    CHECK(std::wstring(name) == path);
    // Room for three characters and the terminator: the name is cut to "C:\", the call still
    // succeeds, and the full size is reported.
    length = 4;
    CHECK_OK(ImgDlg_GetFileName(picker.get(), name, &length));
    CHECK(std::wstring(name) == path.substr(0, 3));
    CHECK(length == path.size() + 1);

    CHECK(ImgDlg_Show(picker.get(), nullptr) == kImgAborted);
    CHECK_OK(ImgDlg_GetFileName(picker.get(), nullptr, &length));
    // Cancelling has cleared the earlier pick, leaving just the terminator. A null buffer is
    // accepted when asking for the size.
    CHECK(length == 1);
}

TEST_CASE_FIXTURE(PictureFolder, "the toolbar button hides and shows the preview, and the dialog outlives the preview")
{
    const test::ModalDialogs answers{[](CWindow dialog) {
        const CWindow toolbar = FindFileDialogToolbar(dialog);
        // The preview starts out shown, so the first round clicks nothing and checks the initial
        // state. The tip names what the next click will do.
        for (const bool shown : {true, false, true})
        {
            if (Pane().IsVisible() != shown)
                ClickPreviewButton(toolbar);
            CHECK(Pane().IsVisible() == shown);
            CHECK((toolbar.Send(TB_ISBUTTONCHECKED, kTogglePreviewCommand) != 0) == shown);
            CHECK(ButtonTip(toolbar) == (shown ? L"Hide Preview" : L"Show Preview"));
        }
        // Destroys the pane under the running dialog. The toggle command must cope with that, and
        // the file can still be accepted.
        Pane().Send(WM_CLOSE);
        test::PressButton(dialog, kTogglePreviewCommand);
        Accept(dialog);
    }};
    CHECK(BrowseForImageFile(nullptr, folder.Path().c_str(), nullptr).View() == path);
}

TEST_CASE_FIXTURE(PictureFolder, "the layout is kept where the creator asks for it")
{
    // A rectangle of the wrong size and a number of the wrong type count for nothing.
    RegDeleteKeyW(HKEY_CURRENT_USER, kStateKey);
    // Twelve bytes, where a RECT takes 16. The second value has the size of a DWORD, so its type
    // alone gives it away. Read as a zero it would mean a hidden preview, which the first handler
    // would notice.
    const LONG junk[3] = {};
    RegSetKeyValueW(HKEY_CURRENT_USER, kStateKey, L"IQL_OD_Pos", REG_BINARY, junk, sizeof junk);
    RegSetKeyValueW(HKEY_CURRENT_USER, kStateKey, L"IQL_OD_Preview", REG_BINARY, junk, sizeof junk[0]);

    const RECT place = RectAt(50, 40, 640, 440);
    const test::ModalDialogs answers{[&](CWindow dialog) {
                                         CHECK(Pane().IsVisible());
                                         dialog.Move(place);
                                         // From the default height of 150 this would leave 60, but
                                         // the pane stops at 100. The next drag starts from there
                                         // and ends at 220.
                                         DragPaneEdge(-90);
                                         CHECK(Pane().ScreenRect() == RectBelow(dialog, 100));
                                         DragPaneEdge(120);
                                         PaneList().Send(LVM_SETCOLUMNWIDTH, 0, 77);
                                         // Hides the preview before accepting, so that the hidden
                                         // state is what gets saved.
                                         test::PressButton(dialog, kTogglePreviewCommand);
                                         Accept(dialog);
                                     },
                                     [&](CWindow dialog) {
                                         CHECK(dialog.ScreenRect() == place);
                                         CHECK_FALSE(Pane().IsVisible());
                                         // Shows the preview again and then cancels. The state
                                         // read at the end is still hidden, so a cancelled dialog
                                         // saves nothing.
                                         test::PressButton(dialog, kTogglePreviewCommand);
                                         CHECK(Pane().ScreenRect() == RectBelow(dialog, 220));
                                         CHECK(PaneList().Send(LVM_GETCOLUMNWIDTH, 0) == 77);
                                         test::PressButton(dialog, IDCANCEL);
                                     }};
    // Each round has a new dialog object, so the layout can pass from one to the next through the
    // registry alone.
    for (const ResultCode expected : {kOk, kImgAborted})
    {
        CImageOpenDialog picker(nullptr);
        REQUIRE_OK(picker.Init(path.c_str(), 0, FilterOptions::None, nullptr));
        REQUIRE_OK(picker.KeepStateIn(HKEY_CURRENT_USER, kStateKey));
        CHECK(picker.DoModal(nullptr) == expected);
    }
    CHECK_FALSE(ReadOpenDialogState(HKEY_CURRENT_USER, kStateKey).previewShown);
    RegDeleteKeyW(HKEY_CURRENT_USER, kStateKey);
}
