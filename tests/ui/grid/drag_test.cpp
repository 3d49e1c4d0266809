/*
 * Moves header columns by drag and drop, first with the real mouse and OLE's own loop, then
 * through import hooks that replace the loop and drop at a chosen point. In the hooked case the
 * registration hook keeps the grid's drop target, and the drag hook later feeds it the object that
 * the grid offers. The remaining cases test the data objects directly: rendering on demand, the
 * clipboard, replacing a format and who owns what is handed out.
 */
#include "tests/support/import_hook.h"
#include "tests/ui/grid/sample_grid.h"
#include "ui/grid/drag_drop/header_data.h"

using namespace test;

namespace
{

std::string Order(const CListCtrl& grid)
{
    std::string ids;
    for (int column = 0; column < 4; ++column)
        ids += std::to_string(grid.GetColumnId(column));
    return ids;
}

// Stands in for OLE's drag loop: enters the grid's target at one point and drops there.
struct ScriptedDrag
{
    // Static because the hooks are plain functions without an object. The test sets point, keys
    // and otherData before each drag.
    static inline IDropTarget* target;
    static inline IDataObject* otherData;
    static inline POINT point;
    static inline DWORD keys;
    static inline bool markerShown;

    static HRESULT WINAPI Register(HWND window, IDropTarget* registered)
    {
        target = registered;
        return ImportHook<decltype(Register)>::original(window, registered);
    }

    static HRESULT WINAPI Drag(IDataObject* data, IDropSource*, DWORD allowed, DWORD* effect)
    {
        *effect = allowed;
        target->DragEnter(otherData ? otherData : data, keys, {point.x, point.y}, effect);
        // Looked up between enter and drop, since the marker is meant to be gone after the drop.
        markerShown = FindOpenWindow(L"DropArrows").Exists();
        if (*effect == DROPEFFECT_NONE)
            target->DragLeave();
        else
            target->Drop(data, keys, {point.x, point.y}, effect);
        return DRAGDROP_S_DROP;
    }
};

POINT g_destination;

// Moves there, and lets go once the marker has followed.
void CALLBACK ContinueDrag(HWND, UINT, UINT_PTR, DWORD)
{
    // As long as the grid itself has the capture, OLE's loop has not taken over, so the cursor
    // stays where it is.
    if (GetCapture() && !CWindow(GetCapture()).IsOfClass(L"ListCtrl"))
        SetCursorPos(g_destination.x, g_destination.y);
    const CWindow marker = FindOpenWindow(L"DropArrows");
    const bool arrived = marker.Exists() && marker.ScreenRect().left < g_destination.x;
    mouse_event(arrived ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_MOVE, 0, 0, 0, 0);
}

// The block is movable and zeroed. It belongs to the caller until a SetData with TRUE takes it
// over.
STGMEDIUM BlockOf(size_t size)
{
    STGMEDIUM medium = {.tymed = TYMED_HGLOBAL};
    medium.hGlobal = GlobalAlloc(GHND, size);
    return medium;
}

} // namespace

TEST_CASE("a column dragged with the mouse moves, and its id still addresses its cells")
{
    SampleGrid s(3);
    g_destination = s.grid.ToScreen({5, 8});
    MoveMouse(s.grid, s.At(kNoRow, kEdit));
    PressMouse();

    // OLE's loop runs inside the next mouse move, so a timer plays the rest.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ContinueDrag);
    MoveMouse(s.grid, s.At(kNoRow, kTristate));
    KillTimer(nullptr, timer);
    // x = 5 lies in the left half of the first column, so column 3 lands before column 0.
    CHECK(Order(s.grid) == "3012");
    CHECK_FALSE(FindOpenWindow(L"DropArrows").Exists());

    s.Heard();
    // At takes a position, and column 3 now stands at position 0; the notifications and
    // GetCellText use the id.
    Click(s.grid, s.At(1, 0));
    TypeText(L"moved");
    PressKey(VK_RETURN);
    CHECK(s.Heard() == "select 1,3 click 1,3 value 1,3");
    CHECK(TextView(s.grid.GetCellText(1, kEdit)) == std::wstring_view(L"moved"));
}

TEST_CASE("a column lands at the nearer edge of the item that it is dropped on")
{
    const ComPtr<HeaderDataObject> foreign = MakeComObject<HeaderDataObject>(GetDesktopWindow());
    FORMATETC format = GlobalMemoryFormat(HeaderClipboardFormat());
    STGMEDIUM onDemand = {};
    // The empty medium offers the format without content, and the object supplies its window when
    // asked.
    foreign->SetData(&format, &onDemand, TRUE);

    struct Move
    {
        int column;
        POINT to;
        const char* order;
        bool marker;
        DWORD keys = 0;
        IDataObject* data = nullptr;
        int distance = 5;
    };

    // Columns are 70 wide. x = 190 is right of the middle of column 2 (140 to 210), so column 0
    // lands after it: 1203. x = 150 is in its left half, where column 1 already ends, so nothing
    // moves and no marker shows. Ctrl shows the marker but keeps the order. Data naming another
    // window is refused, and a move of 4 pixels starts no drag.
    const Move moves[] = {
        {0, {190, 8}, "1203", true},
        {3, {90, 8}, "0312", true, MK_SHIFT},
        {1, {260, 8}, "0231", true},
        {1, {150, 8}, "0123", false},
        {2, {10, 100}, "0123", false},
        {0, {190, 8}, "0123", true, MK_CONTROL},
        {0, {190, 8}, "0123", false, 0, foreign.get()},
        {0, {190, 8}, "0123", false, 0, nullptr, 4},
    };
    // Both hooks stand before the first grid is made, so that its registration is caught.
    const ImportHook registration(L"ole32.dll", "RegisterDragDrop", ScriptedDrag::Register);
    const ImportHook loop(L"ole32.dll", "DoDragDrop", ScriptedDrag::Drag);
    for (const Move& move : moves)
    {
        INFO("move ", &move - moves);
        const SampleGrid s(0);
        ScriptedDrag::point = s.grid.ToScreen(move.to);
        ScriptedDrag::keys = move.keys;
        ScriptedDrag::otherData = move.data;
        // Reset here because a press that starts no drag does not reach the line in Drag that sets
        // it.
        ScriptedDrag::markerShown = false;
        const POINT from = s.At(kNoRow, move.column);
        s.grid.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        s.grid.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + move.distance, from.y));
        CHECK(Order(s.grid) == move.order);
        CHECK(ScriptedDrag::markerShown == move.marker);
    }
}

TEST_CASE("the data object renders its window for OLE's clipboard")
{
    // Without a SampleGrid, which brings its own session, the test has to open one.
    const OleSession ole;
    const HWND window = GetDesktopWindow();
    const ComPtr<HeaderDataObject> data = MakeComObject<HeaderDataObject>(window);
    FORMATETC format = GlobalMemoryFormat(HeaderClipboardFormat());
    STGMEDIUM medium = {};
    REQUIRE(data->SetData(&format, &medium, TRUE) == S_OK);

    REQUIRE(OleSetClipboard(data.get()) == S_OK);
    // Flushing renders the data into the clipboard, which then owns the block read below; it is
    // unlocked but not freed.
    REQUIRE(OleFlushClipboard() == S_OK);
    REQUIRE(OpenClipboard(nullptr));
    const HGLOBAL block = GetClipboardData(format.cfFormat);
    const auto* const handle = static_cast<uint32_t*>(GlobalLock(block));
    CHECK((handle && *handle == HandleToULong(window)));
    GlobalUnlock(block);
    CloseClipboard();

    format.tymed = TYMED_ISTREAM;
    CHECK(data->GetData(&format, &medium) == DV_E_FORMATETC);
    CHECK(data->QueryGetData(&format) == DV_E_TYMED);

    OwnedMedium tooShort;
    // A handle takes 4 bytes. The block is zeroed and the window asked for is null, so the short
    // size has to cause the refusal.
    tooShort.Reset(BlockOf(2));
    CHECK_FALSE(HeaderDataNames(tooShort.Get(), nullptr));
}

TEST_CASE("a format that is set again is replaced, and what is handed out is a copy")
{
    const ComPtr<GridDataObject> data = MakeComObject<GridDataObject>();
    DVTARGETDEVICE device = {.tdSize = sizeof device};
    FORMATETC format = GlobalMemoryFormat(CF_TEXT);
    format.ptd = &device;
    STGMEDIUM first = BlockOf(8);
    REQUIRE(data->SetData(&format, &first, TRUE) == S_OK);
    STGMEDIUM second = BlockOf(64);
    second.pUnkForRelease = data.get();
    REQUIRE(data->SetData(&format, &second, FALSE) == S_OK);
    // With FALSE the caller keeps the medium. Freeing it before the fetch shows that the object
    // made its own copy.
    GlobalFree(second.hGlobal);

    OwnedMedium copy;
    REQUIRE(copy.Fetch(*data, format));
    CHECK(GlobalSize(copy.Get().hGlobal) == 64);
    CHECK_FALSE(copy.Get().pUnkForRelease);

    IEnumFORMATETC* formats = nullptr;
    REQUIRE(data->EnumFormatEtc(DATADIR_GET, &formats) == S_OK);
    const ComPtr<IEnumFORMATETC> owner(formats);
    // One format is listed, as the second SetData replaced the first. The skip that fails leaves
    // the position alone, so skipping one still works.
    CHECK(formats->Skip(2) == S_FALSE);
    CHECK(formats->Skip(1) == S_OK);
    formats->Reset();
    FORMATETC listed[2] = {};
    ULONG count = 0;
    CHECK(formats->Next(2, listed, &count) == S_FALSE);
    CHECK(count == 1);
    // Required rather than checked, because the pointer is freed below and must not be the device
    // on the stack.
    REQUIRE(listed[0].ptd != &device);
    CHECK(listed[0].ptd->tdSize == sizeof device);
    CoTaskMemFree(listed[0].ptd);
}
