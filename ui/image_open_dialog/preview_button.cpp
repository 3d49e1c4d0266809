#include "ui/image_open_dialog/preview_button.h"

#include "foundation/windows/gdi.h"
#include "resources/image_open_dialog/ids.h"

#include <dlgs.h>

#include <iterator>

namespace
{

constexpr COLORREF kTransparentColour = RGB(192, 192, 192);

// The toolbar has one of two ids, depending on the system.
constexpr int kToolbarId = stc1;
constexpr int kOtherToolbarId = 1;

RECT LastButtonRect(CWindow toolbar)
{
    RECT rect = {};
    toolbar.Send(TB_GETITEMRECT, toolbar.Send(TB_BUTTONCOUNT) - 1, &rect);
    return rect;
}

// The picture's index, or -1.
int AddPicture(CWindow toolbar)
{
    const auto images = reinterpret_cast<HIMAGELIST>(toolbar.Send(TB_GETIMAGELIST));
    const UniqueBitmap picture(LoadBitmapW(ThisModule(), MAKEINTRESOURCEW(IDB_IMAGE_OPEN_PREVIEW)));
    if (!images || !picture)
        return -1;
    const int index = ImageList_AddMasked(images, picture.Get(), kTransparentColour);
    toolbar.Send(TB_SETIMAGELIST, 0, images);
    return index;
}

} // namespace

CWindow FindFileDialogToolbar(CWindow fileDialog)
{
    const CWindow first = FindWindowExW(fileDialog, nullptr, TOOLBARCLASSNAMEW, nullptr);
    if (!first || first.Id() == kToolbarId || first.Id() == kOtherToolbarId)
        return first;
    return FindWindowExW(fileDialog, first, TOOLBARCLASSNAMEW, nullptr);
}

bool AddToolbarButton(CWindow toolbar)
{
    const int picture = toolbar ? AddPicture(toolbar) : -1;
    if (picture < 0)
        return false;

    TBBUTTON buttons[2] = {};
    auto& [separator, toggle] = buttons;
    separator.fsStyle = TBSTYLE_SEP;
    toggle.iBitmap = picture;
    toggle.idCommand = kTogglePreviewCommand;
    toggle.fsState = TBSTATE_ENABLED;
    toggle.iString = -1;
    if (!toolbar.Send(TB_ADDBUTTONSW, std::size(buttons), buttons))
        return false;

    const int neededWidth = LastButtonRect(toolbar).right + 1;
    const RECT present = toolbar.ScreenRect();
    if (WidthOf(present) < neededWidth)
        toolbar.Resize(neededWidth, HeightOf(present));
    return true;
}

void UpdateToolbarButton(CWindow toolbar, bool checked, const wchar_t* tip)
{
    toolbar.Send(TB_SETSTATE, kTogglePreviewCommand, checked ? TBSTATE_ENABLED | TBSTATE_CHECKED : TBSTATE_ENABLED);
    const CWindow tips = reinterpret_cast<HWND>(toolbar.Send(TB_GETTOOLTIPS));
    if (!tips)
        return;

    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE; // the largest that the common controls accept in a host without visual styles
    tool.hwnd = toolbar;
    tool.uId = kTogglePreviewCommand;
    tool.rect = LastButtonRect(toolbar);
    tool.hinst = ThisModule();
    tool.lpszText = const_cast<wchar_t*>(tip);
    tips.Send(TTM_DELTOOLW, 0, &tool);
    tips.Send(TTM_ADDTOOLW, 0, &tool);
}
