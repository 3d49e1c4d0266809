// How the pages list looks.
#include "settings_ui/frame/pages_list.h"
#include "ui/drawing/hls.h"
#include "ui/drawing/shapes.h"
#include "ui/window/paint.h"

namespace
{

// All three measures are x coordinates from the left edge of the list. For an icon 16 pixels wide,
// the icon starts at 2, its band ends at 22 and the text starts at 26.
constexpr int kIconIndent = 2;
constexpr int kIconBandWidth = kPageIconSize.cx + 6;
constexpr int kTextIndent = kPageIconSize.cx + 10;

// Holds the index of a system colour instead of the colour itself, so the constants below can be
// constexpr and each paint uses the user's current colours.
struct Shade
{
    int systemColour;
    int lightness;
    int saturation;

    COLORREF Colour() const { return AdjustColorLightness(GetSysColor(systemColour), lightness, saturation); }
};

constexpr Shade kIconBand = {COLOR_BTNFACE, 20, 0};
constexpr Shade kTextBand = {COLOR_BTNFACE, 75, 0};
constexpr Shade kSelectedFill = {COLOR_HIGHLIGHT, 70, -57};
constexpr Shade kHotFill = {COLOR_HIGHLIGHT, 70, 57};
constexpr Shade kDisabledFill = {COLOR_BTNFACE, 73, 0};
constexpr Shade kFaintInk = {COLOR_BTNFACE, -18, 0};

} // namespace

void CPagesList::Paint(HDC target) const
{
    const CMemoryPaintDC buffer(target);
    const HDC dc = buffer.Get();
    GdiFillSolidRectR2(dc, ClientRect(), kTextBand.Colour());
    PaintBands(dc, InnerArea());
    PaintBorder(dc);
    if (NeedsScrolling())
    {
        PaintButton(dc, kTopButton);
        PaintButton(dc, kBottomButton);
    }

    // The clipping comes after the border and buttons, so an item that is partly scrolled out
    // cannot paint over them. The state object is destroyed before the buffer it refers to.
    const ScopedDcState state(dc);
    const RECT area = ItemsArea();
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    for (int index = 0; index < Count(); ++index)
        PaintItem(dc, index);
}

void CPagesList::PaintBorder(HDC dc) const
{
    const RECT client = ClientRect();
    if (CTheme::IsAppThemed() && !m_borderTheme.IsNull())
        m_borderTheme.DrawEdge(dc, TVP_BRANCH, 0, client, EDGE_RAISED, BF_RECT | BF_FLAT | BF_MONO);
    else
        GdiDraw3dRectR(dc, client, GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_GRAYTEXT));
}

void CPagesList::PaintItem(HDC dc, int index) const
{
    const Item& item = m_items[index];
    const RECT rect = ItemRect(index);
    // Relies on the clip region that Paint has set: items scrolled out of the items area are
    // skipped here.
    if (!RectVisible(dc, &rect))
        return;
    if (index == m_selection || index == m_hot)
    {
        // Disabled wins over selected, and selected over hot. A disabled item that is selected
        // gets the grey fill but keeps the highlight outline.
        const Shade& fill = item.disabled ? kDisabledFill : index == m_selection ? kSelectedFill : kHotFill;
        DrawOutlinedRect(dc, rect, GetSysColor(COLOR_HIGHLIGHT), fill.Colour());
    }

    const int middle = (rect.top + rect.bottom) / 2;
    if (item.IsSeparator())
    {
        // The line is one pixel high: an item from 20 to 28 has its middle at 24 and fills only
        // row 24. A separator has neither text nor icon, hence the early return.
        GdiFillSolidRectR2(dc, {kTextIndent, middle, rect.right - 1, middle + 1}, kFaintInk.Colour());
        return;
    }
    DrawTransparentText(dc, m_font, item.text, {kTextIndent, rect.top, rect.right - 1, rect.bottom},
                        item.disabled ? kFaintInk.Colour() : GetSysColor(COLOR_MENUTEXT),
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (m_icons)
        m_icons->DrawCell(item.icon, dc, rect.left + kIconIndent, middle - kPageIconSize.cy / 2);
}

void CPagesList::PaintButton(HDC dc, int button) const
{
    const bool isTop = button == kTopButton;
    const bool inactive = m_scrollPosition == (isTop ? 0 : LargestScrollPosition());
    // m_hot holds either an item index or a button constant, so the button constants must stay
    // outside the range of item indexes.
    const bool hot = m_hot == button;
    RECT rect = ButtonRect(button);
    if (m_buttonTheme.IsNull())
    {
        const UINT state = inactive ? DFCS_INACTIVE : hot ? DFCS_HOT : 0;
        DrawFrameControl(dc, &rect, DFC_SCROLL, (isTop ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | DFCS_FLAT | state);
        return;
    }
    const int upState = inactive ? ABS_UPDISABLED : hot ? ABS_UPHOT : ABS_UPNORMAL;
    // The theme numbers the down states in the same order as the up states, four higher. ABS_UPHOT
    // is 2, so the hot down arrow is 2 + 5 - 1 = 6, which is ABS_DOWNHOT.
    m_buttonTheme.DrawBackground(dc, SBP_ARROWBTN, isTop ? upState : upState + ABS_DOWNNORMAL - ABS_UPNORMAL, rect);
}

void CPagesList::PaintBands(HDC dc, const RECT& rect)
{
    // The bands meet at a fixed client coordinate, not at an offset from rect.left, because the
    // text indent is measured in the same way.
    GdiFillSolidRectR2(dc, {rect.left, rect.top, kIconBandWidth, rect.bottom}, kIconBand.Colour());
    GdiFillSolidRectR2(dc, {kIconBandWidth, rect.top, rect.right, rect.bottom}, kTextBand.Colour());
}
