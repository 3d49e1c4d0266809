/*
 * Checks the dialog's rules that need no visible window: splitting the file buffer, docking
 * geometry, picture scaling, property texts and the flat functions' error results. Most cases are
 * tables of inputs with exact answers. The last one makes allocations fail to see that creating a
 * dialog reports it.
 */
#include "tests/support/allocations.h"
#include "tests/support/windows/canvas.h"
#include "tests/support/windows/language.h"
#include "ui/image_open_dialog/chosen_files.h"
#include "ui/image_open_dialog/dock_window.h"
#include "ui/image_open_dialog/img_dlg.h"
#include "ui/image_open_dialog/preview_picture.h"
#include "ui/image_open_dialog/preview_rows.h"

TEST_CASE("the dialog's buffer is split into a folder and names")
{
    const struct
    {
        // Strings end in a zero, and the literal's own terminator closes the list. With several
        // files the folder comes first and the names are quoted. A single file is one full path,
        // split after its last separator. Without multiple selection, whatever follows the first
        // zero is ignored.
        const wchar_t* buffer;
        bool multiSelect;
        std::wstring_view folder, files, firstPath;
    } cases[] = {
        {L"C:\\a\\b.png\0", true, L"C:\\a\\", L"b.png", L"C:\\a\\b.png"},
        {L"C:/a/b.png\0stale\0", false, L"C:/a/", L"b.png", L"C:/a/b.png"},
        {L"b.png\0", false, L"", L"b.png", L"b.png"},
        {L"C:\\a\0b c.png\0d.png\0", true, L"C:\\a\\", L"\"b c.png\" \"d.png\"", L"C:\\a\\b c.png"},
        {L"C:\\\0D:\\x.png\0d.png\0", true, L"C:\\", L"\"D:\\x.png\" \"d.png\"", L"D:\\x.png"},
    };
    for (const auto& item : cases)
    {
        const std::optional<ChosenFiles> chosen = ParseFileBuffer(item.buffer, item.multiSelect);
        REQUIRE(chosen);
        CHECK(chosen->folder.View() == item.folder);
        CHECK(chosen->files.View() == item.files);
        // A name that is itself a full path, such as D:\x.png, is not joined to the folder.
        CHECK(chosen->FirstPath().View() == item.firstPath);
    }
}

TEST_CASE("a pane docks on each side, and its far edge is the grip")
{
    const struct
    {
        DockSide side;
        // The pane is inset by 30 at both ends of the side. Its depth is at least 100, so the
        // height of 40 grows to 100 at the top and bottom, while the width of 120 stays.
        RECT docked;
        // The last point that still grips and its neighbour that no longer does: the strip is 3
        // pixels deep, or 4 at the top.
        POINT grip, besideGrip;
        int hit;
    } cases[] = {
        {DockSide::Left, {380, 330, 500, 670}, {382, 400}, {383, 400}, HTLEFT},
        {DockSide::Right, {998, 330, 1118, 670}, {1115, 400}, {1114, 400}, HTRIGHT},
        {DockSide::Top, {530, 200, 970, 300}, {600, 203}, {600, 204}, HTTOP},
        {DockSide::Bottom, {530, 698, 970, 798}, {600, 795}, {600, 794}, HTBOTTOM},
    };
    for (const auto& item : cases)
    {
        CHECK(DockedRect(item.side, {500, 300, 1000, 700}, RectAt(0, 0, 120, 40)) == item.docked);
        CHECK(HitTestDockedPane(item.side, item.docked, item.grip) == item.hit);
        CHECK(HitTestDockedPane(item.side, item.docked, item.besideGrip) == HTCLIENT);
        CHECK(HitTestDockedPane(item.side, item.docked, {}) == HTNOWHERE);
    }
}

TEST_CASE("pictures shrink in proportion, never grow and never vanish")
{
    // One pixel over 1600 is enough to shrink: 1000 * 800 / 1601 is 499.7, cut to 499.
    CHECK(PreviewPageSize({1601, 1000}) == SIZE{800, 499});
    // The width would vanish and is held at 1. The height times 600 does not fit in 32 bits.
    CHECK(PreviewPageSize({1, 2000000000}) == SIZE{1, 600});

    // A margin of 1 pixel all round leaves 200x100 for the picture.
    const RECT view = {0, 0, 202, 102};
    CHECK(PlacePicture({40, 30}, view) == RectAt(81, 36, 40, 30));
    // Scaled by a quarter to 200x25, then centred: (102 - 25) / 2 = 38.
    CHECK(PlacePicture({800, 100}, view) == RectAt(1, 38, 200, 25));
    CHECK(PlacePicture({100, 400}, view) == RectAt(88, 1, 25, 100));
    CHECK(PlacePicture({800, 1}, view) == RectAt(1, 50, 200, 1));
    // A height of 1 leaves nothing inside the margins, so the rectangle is empty.
    CHECK(PlacePicture({40, 30}, {0, 0, 200, 1}) == RECT{});
}

TEST_CASE("a property is shown as its format describes it")
{
    const CUiLanguage language = test::MakeLanguage({{L"Yes", L"Ja"}, {L"Plain", L"Schlicht"}});
    const OwnedPage page = Page_New(1, 1, PixelFormat::Gray, 0);
    PropList& properties = page->info.properties;
    REQUIRE(PropList_SetAll(properties, {{kPropInterlaced, 1}, {kPropDpiX, -7}}));
    REQUIRE(PropList_SetDouble(properties, kPropGamma, 0.45455));
    REQUIRE(PropList_SetText(properties, kPropVersion, L"Plain"));

    // The range of 0 to 9 does not hide -7, and doubles get three decimals. Texts and choice names
    // are translated. A value without a name, a property that is not set and a choice without a
    // list of names all give an empty text.
    const std::pair<FormatParamEntry, std::wstring_view> cases[] = {
        {RangeParam<0, 9>(kPropDpiX, L""), L"-7"},
        {FreeParam(kPropGamma, L"", PropType::Double), L"0.455"},
        {TextParam(kPropVersion, L""), L"Schlicht"},
        {NamedParam(kPropInterlaced, L"", kNoYes), L"Ja"},
        {NamedParam(kPropDpiX, L"", kNoYes), L""},
        {FreeParam(kPropDpiY, L""), L""},
        {FreeParam(kPropDpiX, L"", PropType::NamedChoices), L""},
    };
    for (const auto& [entry, text] : cases)
        CHECK(FormatProperty(*page, entry, &language).View() == text);
}

TEST_CASE("the flat functions refuse null handles and report exhausted memory")
{
    uint32_t length = 0;
    CHECK(ImgDlg_Show(nullptr, nullptr) == kImgInvalidArgument);
    CHECK(ImgDlg_GetFileName(nullptr, nullptr, &length) == kImgInvalidArgument);
    // Releasing null succeeds, unlike the calls that need a dialog.
    CHECK(ImgDlg_Release(nullptr) == kOk);

    test::ForEachFailingAllocation([] {
        OwnedImageDialog dialog;
        const ResultCode result = ImgDlg_Create(L"C:\\a.png", 0, FilterOptions::None, nullptr, nullptr, dialog);
        // A run with a failed allocation must report it and leave the handle empty; a run without
        // one must succeed and fill it.
        CHECK(result == (test::FailingAllocation::HasFailed() ? kImgOutOfMemory : kOk));
        CHECK((dialog != nullptr) == (result == kOk));
    });
}
