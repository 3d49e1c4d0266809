/*
 * Tests the preview pane without the file dialog, inside a bare host window. The ShownPane fixture
 * creates the pane, hands it files and pumps messages until a picture or a result row appears,
 * because loading runs on another thread. Tests then read the list's rows and the pixels of the
 * view. To interrupt a load at a known point, StartDecoding hooks the progress bar and runs a
 * callback from its first advance.
 */
#include "tests/support/files.h"
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"
#include "tests/ui/image_open_dialog/rows.h"
#include "ui/drawing/resource_image.h"
#include "ui/image_open_dialog/preview_pane.h"

#include <algorithm>

namespace
{

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Only for what must not happen: a slow machine makes such a check weaker, but cannot fail it.
constexpr DWORD kLongerThanBothRests = 900;

std::wstring PathOf(std::string_view fixture)
{
    std::wstring path = test::FixturePath(fixture);
    std::ranges::replace(path, L'/', L'\\');
    return path;
}

struct ShownPane
{
    ShownPane()
    {
        REQUIRE(pane.Create(owner));
        REQUIRE(pane.CreateContent());
        pane.Move(RectAt(100, 120, 480, 460));
        pane.SetLayout({});
        test::BringToFront(pane);
    }

    // Show can wait on this because SetFile drops the last picture and result row at once;
    // otherwise the wait would end on the previous file.
    bool HasEnded() const { return view.Image() || list.ResultRow() != ResultListView::kNoRow; }

    void Show(std::string_view fixture)
    {
        pane.SetFile(PathOf(fixture).c_str());
        REQUIRE(test::PumpUntil([&] { return HasEnded(); }));
    }

    // Runs onDecoding while the loader is in the middle of the file.
    void StartDecoding(std::string_view fixture)
    {
        const CWindow bar = FindWindowExW(view, nullptr, PROGRESS_CLASSW, nullptr);
        // Watches the bar just for the duration of this call. The caller must have set onDecoding,
        // whose emptying ends the wait.
        CContainedWindow<ShownPane> watcher(*this, &ShownPane::OnBarMessage);
        REQUIRE(watcher.SubclassWindow(bar));
        pane.SetFile(PathOf(fixture).c_str());
        REQUIRE(test::PumpUntil([&] { return !onDecoding; }));
    }

    MessageResult OnBarMessage(const Message& message)
    {
        if (message.id == PBM_SETPOS && message.wParam > 0 && onDecoding)
        {
            CHECK(CWindow(message.window).IsVisible());
            // Emptied before it is called, so it runs once even if the callback leads to further
            // progress messages.
            std::exchange(onDecoding, nullptr)();
        }
        return kNotHandled;
    }

    // Declared before the pane, which it owns as a window and which must be destroyed first. The
    // references below point into the pane.
    test::HostDialog owner{RectAt(10, 10, 50, 50)};
    CPreviewPane pane{nullptr};
    const ResultListView& list = pane.List();
    const CImagePreviewView& view = pane.View();
    std::function<void()> onDecoding;
};

} // namespace

TEST_CASE_FIXTURE(ShownPane, "a picture gets its rows and is drawn in the middle")
{
    Show("small.png");
    // The empty label between the two bars is the blank row separating file details from picture
    // details.
    CHECK(Labels(list).starts_with(L"Name|File Size|Modified|File Type||Dimensions|"));
    // The six labels above are common to pictures; the format must add something of its own.
    CHECK(RowCount(list) > 6);
    CHECK(ValueOf(list, L"Name") == L"small.png");
    CHECK(ValueOf(list, L"File Size") == std::to_wstring(test::ReadFixture("small.png").size()) + L" byte(s)");
    CHECK(ValueOf(list, L"Dimensions") == L"40x30");
    CHECK(ValueOf(list, L"Pages") == L"(no row)");

    const test::Canvas shown = test::Canvas::OfWindow(view);
    const RECT picture = CentredIn(shown.Bounds(), {40, 30});
    // The picture is red on its left half and blue on its right, which shows its exact position at
    // full size.
    CHECK(shown.BoundsOf(kRed) == RectAt(picture.left, picture.top, 20, 30));
    CHECK(shown.BoundsOf(kBlue) == RectAt(picture.left + 20, picture.top, 20, 30));
    test::SaveScreenshot(pane, "image_preview_pane");

    Show("clear.png");
    // A transparent pixel shows the window colour, and nothing of the red picture before it
    // remains.
    CHECK(test::Canvas::OfWindow(view).At(picture.left + 5, picture.top + 5) == GetSysColor(COLOR_WINDOW));

    Show("pages.tif");
    CHECK(ValueOf(list, L"Pages") == L"3");
    CHECK(view.Image());
}

TEST_CASE_FIXTURE(ShownPane, "only large pictures are kept smaller")
{
    // The first is decoded at full size. The others are fitted into 800x600: 2000 * 800 / 3000 =
    // 533, while the height of the thin one would round to 0 and is held at 1.
    const std::tuple<const char*, std::wstring, SIZE> cases[] = {
        {"full.png", L"1600x1200", {1600, 1200}},
        {"large.jpg", L"3000x2000", {800, 533}},
        {"thin.png", L"5000x2", {800, 1}},
    };
    for (const auto& [file, dimensions, kept] : cases)
    {
        Show(file);
        CHECK(ValueOf(list, L"Dimensions") == dimensions);
        REQUIRE(view.Image());
        CHECK(PictureSize(*view.Image()) == kept);
    }
    // The thin picture came last, and its single line must still be visible when drawn.
    CHECK(test::Canvas::OfWindow(view).Count(kBlue) > 200);
}

TEST_CASE_FIXTURE(ShownPane, "what cannot be shown gets a red row, and a folder is not opened")
{
    Show("text.png");
    CHECK(Labels(list) == L"Name|File Size|Modified|Error [0x82030002]|");
    CHECK(CellText(list, 3, 1).starts_with(L"ImagesCore : "));
    test::SaveScreenshot(pane, "image_preview_error");

    Show("cut.png");
    // The header was readable, so the picture rows remain. The error takes the place of the blank
    // row 4, above Dimensions.
    CHECK(list.ResultRow() == 4);
    CHECK(CellText(list, 5, 0) == L"Dimensions");

    const test::TempFolder folder;
    pane.SetFile(folder.Path().c_str());
    REQUIRE(test::PumpUntil([&] { return RowCount(list) != 0; }));
    // A folder gets its own rows, but must never reach a picture or an error.
    CHECK_FALSE(test::PumpUntil([&] { return HasEnded(); }, kLongerThanBothRests));
    CHECK(Labels(list) == L"Name|Type|Path|Modified|");

    pane.SetFile((folder / L"missing.png").c_str());
    // A missing file clears the folder's rows and adds none.
    CHECK_FALSE(test::PumpUntil([&] { return RowCount(list) != 0; }, kLongerThanBothRests));
}

TEST_CASE_FIXTURE(ShownPane, "nothing of an abandoned file lands under the next one")
{
    onDecoding = [&] { pane.SetFile(PathOf("small.png").c_str()); };
    StartDecoding("large.jpg");
    REQUIRE(test::PumpUntil([&] { return HasEnded(); }));
    CHECK(list.ResultRow() == ResultListView::kNoRow);
    // Searching from the end and finding Name at the start shows that it occurs once, so no rows
    // of the first file were mixed in.
    CHECK(Labels(list).rfind(L"Name|") == 0);
    CHECK(ValueOf(list, L"Dimensions") == L"40x30");
    REQUIRE(view.Image());
    CHECK(PictureSize(*view.Image()) == SIZE{40, 30});
}

TEST_CASE_FIXTURE(ShownPane, "a picture that declares millions of rows can be left for the next")
{
    onDecoding = [&] { pane.SetFile(PathOf("small.png").c_str()); };
    StartDecoding("declared.bmp");
    // Waiting for all the declared rows would exhaust the patience of PumpUntil, so the loader has
    // to give up between them.
    REQUIRE(test::PumpUntil([&] { return HasEnded(); }));
    CHECK(ValueOf(list, L"Dimensions") == L"40x30");
    REQUIRE(view.Image());
    CHECK(PictureSize(*view.Image()) == SIZE{40, 30});
}

TEST_CASE_FIXTURE(ShownPane, "closing in the middle of a decode ends the loader and frees the file")
{
    const test::TempFolder folder;
    const std::wstring path = folder / L"large.jpg";
    // A copy, so that the file can be opened for writing at the end.
    test::WriteWholeFile(path, test::ReadFixture("large.jpg"));
    pane.SetFile(path.c_str());

    // Once the render timer has fired, the loader's first call of the progress bar waits for this thread.
    for (MSG message; GetMessageW(&message, nullptr, 0, 0);)
    {
        DispatchMessageW(&message);
        // Pumped by hand to stop right after this timer message; pumping on would let the loader
        // proceed.
        if (message.message == WM_TIMER && message.hwnd == pane.Handle() && RowCount(list) > 3)
            break;
    }
    // Waits until a sent message is pending but does not dispatch it, so the loader stays blocked
    // in its call.
    REQUIRE(MsgWaitForMultipleObjects(0, nullptr, FALSE, test::kPatienceMs, QS_SENDMESSAGE) == WAIT_OBJECT_0);
    // Ending the loader must let that call return, or both threads would wait for each other.
    owner.Destroy();
    CHECK_FALSE(pane.Handle());
    CHECK_FALSE(view.Image());
    // With no sharing allowed, opening succeeds only if the loader has closed its handle.
    CHECK(UniqueHandle(NullIfInvalid(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr))));
}

TEST_CASE_FIXTURE(ShownPane, "selections leave no GDI objects behind")
{
    test::CheckNoGuiLeaks([&] { pane.SetFile(PathOf("small.png").c_str()); });
}
