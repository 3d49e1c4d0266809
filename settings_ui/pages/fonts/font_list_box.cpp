#include "settings_ui/pages/fonts/font_list_box.h"

#include "settings_ui/pages/fonts/embedding_list.h"
#include "ui/drawing/shapes.h"

namespace
{

// In pixels.
constexpr int kPadding = 1;
constexpr int kTextIndent = 20;

struct ItemColours
{
    int background;
    int text;
};

ItemColours ColoursOf(bool selected, bool listHasFocus)
{
    if (!selected)
        return {COLOR_WINDOW, COLOR_WINDOWTEXT};
    return listHasFocus ? ItemColours{COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT} : ItemColours{COLOR_BTNFACE, COLOR_BTNTEXT};
}

} // namespace

void CFontListBox::Attach(CWindow listBox)
{
    SetHandle(listBox);
    const SIZE text = MeasureText(ClientDc(listBox).Get(), Font(), L"X");
    Send(LB_SETITEMHEIGHT, 0, std::max(kIconSize.cy, text.cy) + 2 * kPadding);
}

void CFontListBox::Refill() const
{
    Send(LB_RESETCONTENT);
    for (uint32_t index = 0; index < m_fonts.Count(); ++index)
        Send(LB_ADDSTRING, 0, index);
}

bool CFontListBox::MoveSelectionTo(CFontListBox& target)
{
    const LRESULT count = Send(LB_GETSELCOUNT);
    CArray<int> indexes;
    if (count <= 0 || !indexes.Resize(count) || Send(LB_GETSELITEMS, count, indexes.Data()) != count ||
        !MoveFonts(indexes.Span(), m_fonts, target.m_fonts))
        return false;
    Refill();
    target.Refill();
    return true;
}

void CFontListBox::DrawItem(const DRAWITEMSTRUCT& item, const CImageStrip& icons) const
{
    // An empty list asks for item -1 when it has the focus.
    if (item.itemID >= m_fonts.Count())
        return;
    const FontListEntry& font = m_fonts[item.itemID];
    const RECT& rect = item.rcItem;
    const ItemColours colours = ColoursOf(item.itemState & ODS_SELECTED, HasFocus());

    FillRect(item.hDC, &rect, GetSysColorBrush(colours.background));
    icons.DrawCell(static_cast<int>(font.kind), item.hDC, rect.left + kPadding, rect.top + kPadding);
    DrawTransparentText(item.hDC, Font(), font.name,
                        {rect.left + kTextIndent, rect.top + kPadding, rect.right, rect.bottom},
                        GetSysColor(colours.text), DT_SINGLELINE | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &rect);
}
