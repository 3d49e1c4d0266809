#include "ui/grid/grid_visuals.h"

#include "resources/grid/ids.h"
#include "ui/drawing/shapes.h"
#include "ui/drawing/system_font.h"

namespace
{

constexpr COLORREF kMaskColour = RGB(255, 0, 255);
constexpr int kRowPadding = 6;

} // namespace

bool GridVisuals::LoadResources()
{
    images.Reset(ImageList_LoadImageW(ThisModule(), MAKEINTRESOURCEW(IDB_GRID_IMAGES), kGridImageSize, 0, kMaskColour,
                                      IMAGE_BITMAP, LR_CREATEDIBSECTION));
    resizeCursor.Reset(static_cast<HCURSOR>(
        LoadImageW(ThisModule(), MAKEINTRESOURCEW(IDC_GRID_RESIZE_CURSOR), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
    handCursor = LoadCursorW(nullptr, IDC_HAND);
    return images && resizeCursor && handCursor;
}

bool GridVisuals::Refresh(CWindow grid)
{
    font = CopyFont(grid.Parent().Font());
    linkFont = CopyFont(font.Get(), true);
    const int textHeight = MeasureText(ClientDc(grid).Get(), font.Get(), L"Height").cy;
    if (!font || !linkFont || textHeight <= 0)
        return false;
    rowHeight = textHeight + kRowPadding;
    headerTheme.Open(grid, L"HEADER");
    progressTheme.Open(grid, L"PROGRESS");
    return true;
}
