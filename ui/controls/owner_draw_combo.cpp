/*
 * Replaces a combo box's storage, measuring and drawing with entries held here. m_entries owns the
 * entries and the combo box holds a pointer to each as item data, so both must keep the same
 * order. A changed entry has its text measured, then UpdateItems rebuilds m_extent, refits the
 * selection field and notifies the drop list, which is constructed with m_extent. Measure requests
 * read that layout, drawing works from the entries, and selection messages are handed to the drop
 * list.
 */
#include "ui/controls/owner_draw_combo.h"

#include "foundation/result.h"
#include "ui/drawing/shapes.h"

namespace
{

constexpr int kSelectionField = -1; // as the index of CB_SETITEMHEIGHT
constexpr int kSeparatorHeight = 6;
constexpr int kSeparatorIndent = 6;
constexpr int kTextIndent = 1;
constexpr int kRightPadding = 2;

COLORREF TextColour(bool selected)
{
    return GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

void ApplyStyle(const CWindow& window, DWORD remove, DWORD add)
{
    if (window.ModifyStyle(remove, add))
        window.UpdateFrame();
}

void DrawDottedOutline(HDC dc, const RECT& rect, COLORREF colour)
{
    const LOGBRUSH ink = {BS_SOLID, colour, 0};
    // PS_ALTERNATE sets every other pixel and exists only for cosmetic pens.
    const UniquePen pen(ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &ink, 0, nullptr));
    // Declared after the pen and so destroyed before it: the device context must let go of the pen
    // before the pen is deleted.
    const ScopedDcState state(dc);
    SelectObject(dc, pen.Get());
    // Rectangle also fills its inside, so a hollow brush is needed to keep the highlight beneath
    // the outline.
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

} // namespace

int COwnerDrawCombo::Entry::SeparatorHeight() const
{
    return HasFlag(flags, ComboItemFlags::SeparatorBelow) ? kSeparatorHeight : 0;
}

bool COwnerDrawCombo::SubclassWindow(HWND window)
{
    if (!CWindowImpl::SubclassWindow(window))
        return false;
    COMBOBOXINFO info = {.cbSize = sizeof info};
    // If the query fails or the list is the combo box itself, m_dropList stays unattached and
    // OnDrawItem paints nothing.
    if (GetComboBoxInfo(window, &info) && info.hwndList != window)
        m_dropList.SubclassWindow(info.hwndList);

    // The height of a scroll bar arrow less two borders: 17 and 1 give 15. It is the least height
    // of an entry, before any separator.
    m_defaultHeight = GetSystemMetrics(SM_CYVSCROLL) - 2 * GetSystemMetrics(SM_CYBORDER);
    Send(CB_SETITEMHEIGHT, kSelectionField, m_defaultHeight);
    ApplyStyle(*this, WS_VSCROLL | WS_HSCROLL | CBS_SORT | CBS_HASSTRINGS, CBS_OWNERDRAWFIXED);
    ApplyStyle(m_dropList, 0, LBS_NOSEL | LBS_NOINTEGRALHEIGHT | LBS_NOREDRAW);
    return true;
}

int COwnerDrawCombo::AddItem(const wchar_t* text, int32_t value, ComboItemFlags flags, int32_t data)
{
    return InsertItem(Count(), text, value, flags, data);
}

int COwnerDrawCombo::InsertItem(int index, const wchar_t* text, int32_t value, ComboItemFlags flags, int32_t data)
{
    if (index < 0 || index > Count())
        index = Count();
    Owned<Entry> entry = MakeOwned<Entry>();
    // The text and the room for one more height are obtained before anything is inserted, so a
    // failure here leaves the control unchanged. UpdateItems relies on that room.
    if (!entry || Failed(entry->text.Assign(TextView(text))) || !m_extent.heights.Reserve(Count() + 1))
        return CB_ERR;

    // A combo box without strings takes the "string" as the item's data.
    const Entry* const record = entry.get();
    const auto insert = [&] {
        // The move empties entry, which is why its pointer was taken first. That pointer stays
        // valid when the vector grows, because the vector moves the owners and not the entries.
        m_entries.insert(m_entries.begin() + index, std::move(entry));
        return true;
    };
    if (!CatchOutOfMemory(false, insert))
        return CB_ERR;
    // The entry is in m_entries first, so EntryAt can already answer for its index while the combo
    // box inserts it. On failure it is taken out again to keep the two in the same order.
    if (Send(CB_INSERTSTRING, index, record) < 0)
    {
        m_entries.erase(m_entries.begin() + index);
        return CB_ERR;
    }
    // The text is already in place. This call adds the other fields and runs the measuring and
    // layout for the new entry.
    SetItem(index, nullptr, value, flags, data);
    return index;
}

bool COwnerDrawCombo::SetItem(int index, const wchar_t* text, int32_t value, ComboItemFlags flags, int32_t data)
{
    Entry* const entry = EntryAt(index);
    if (!entry || (text && Failed(entry->text.Assign(text))))
        return false;
    entry->value = value;
    entry->flags = flags;
    entry->data = data;
    MeasureText(*entry);
    UpdateItems();
    return true;
}

void COwnerDrawCombo::ResetContent()
{
    // The combo box drops its item pointers before the entries they point to are destroyed.
    Send(CB_RESETCONTENT);
    m_entries.clear();
    m_extent = {};
    m_dropList.OnEntriesChanged();
}

COwnerDrawCombo::Entry* COwnerDrawCombo::EntryAt(int index) const
{
    // The range check that other methods lean on: CB_ERR, or an itemID of -1 from an empty combo
    // box, ends here as null.
    return index >= 0 && index < Count() ? m_entries[index].get() : nullptr;
}

int32_t COwnerDrawCombo::GetItemData(int index) const
{
    const Entry* const entry = EntryAt(index);
    return entry ? entry->data : 0;
}

int COwnerDrawCombo::FindItemByData(int32_t data) const
{
    const auto found = std::ranges::find(m_entries, data, &Entry::data);
    return found == m_entries.end() ? CB_ERR : static_cast<int>(found - m_entries.begin());
}

int COwnerDrawCombo::SelectItemByData(int32_t data)
{
    const int index = FindItemByData(data);
    // A failed search passes CB_ERR on, which clears the selection. The message comes back to
    // ProcessWindowMessage and so takes the same path as a CB_SETCURSEL from outside.
    Send(CB_SETCURSEL, index);
    return index;
}

int COwnerDrawCombo::SelectString(int after, const wchar_t* text)
{
    if (!text)
        return CB_ERR;
    // The search begins after the given entry: -1 starts at 0, and 2 starts at 3. Clamping before
    // the addition keeps a huge index from overflowing.
    int index = std::clamp(after, -1, Count()) + 1;
    while (index < Count() && lstrcmpiW(m_entries[index]->text.Text(), text) != 0)
        ++index;
    return m_dropList.SelectIndex(index < Count() ? index : CB_ERR, CComboDropList::Report::Selection);
}

LRESULT COwnerDrawCombo::CopyItemText(int index, wchar_t* buffer) const
{
    const Entry* const entry = EntryAt(index);
    if (!entry)
        return CB_ERR;
    if (!buffer)
        return 0;
    // The count includes the terminator but the answer does not, so the buffer needs one character
    // more than CB_GETLBTEXTLEN reports.
    StrCopyNW(buffer, entry->text.Text(), entry->text.Length() + 1);
    return entry->text.Length();
}

void COwnerDrawCombo::MeasureText(Entry& entry) const
{
    const ClientDc dc(Handle());
    const ScopedSelect font(dc.Get(), Font());
    RECT rect = {};
    if (!entry.text.IsEmpty())
        DrawTextW(dc.Get(), entry.text.Text(), entry.text.Length(), &rect, DT_CALCRECT | DT_NOPREFIX);
    // DT_CALCRECT grows the rectangle from the origin, so right and bottom are the width and
    // height. An empty text stays at 0 by 0, and LayoutItem then falls back on the default height.
    entry.textSize = {rect.right, rect.bottom};
}

SIZE COwnerDrawCombo::LayoutItem(const Entry& entry) const
{
    // With a default height of 15, a text of 40 by 13 and a separator, the entry is 1 + 40 + 2 =
    // 43 wide and 15 + 6 = 21 high.
    return {kTextIndent + entry.textSize.cx + kRightPadding,
            std::max<LONG>(m_defaultHeight, entry.textSize.cy) + entry.SeparatorHeight()};
}

void COwnerDrawCombo::UpdateItems()
{
    const int frame = 2 * GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXVSCROLL);
    // The content is at least as wide as the control without its borders and scroll bar: 200 wide
    // with borders of 1 and a bar of 17 gives 181. Longer texts widen it below.
    m_extent.contentWidth = std::max(WidthOf(ScreenRect()) - frame, 0);
    m_extent.totalHeight = 0;
    m_extent.heights.Clear();
    for (const Owned<Entry>& entry : m_entries)
    {
        const SIZE size = LayoutItem(*entry);
        static_cast<void>(m_extent.heights.Append(size.cy)); // InsertItem has reserved the room
        m_extent.contentWidth = std::max<int>(m_extent.contentWidth, size.cx + kRightPadding);
        m_extent.totalHeight += size.cy;
    }
    FitSelectionField();
    Invalidate();
    // Comes last so that the drop list meets finished heights and totals.
    m_dropList.OnEntriesChanged();
}

void COwnerDrawCombo::FitSelectionField() const
{
    const Entry* const first = EntryAt(0);
    // The first entry sets the height of the selection field, less its separator, which only the
    // list shows.
    const int height = first ? LayoutItem(*first).cy - first->SeparatorHeight() : m_defaultHeight;
    // The combo box reports more than it was given, so the margin learned last time has to be
    // added before comparing. If 15 was set and 21 came back, the margin is 6, and the next call
    // with 15 finds 21 and sends nothing.
    if (Send(CB_GETITEMHEIGHT, kSelectionField) == height + m_fieldMargin)
        return;
    Send(CB_SETITEMHEIGHT, kSelectionField, height);
    m_fieldMargin = static_cast<int>(Send(CB_GETITEMHEIGHT, kSelectionField)) - height;
}

MessageResult COwnerDrawCombo::OnMeasureItem(MEASUREITEMSTRUCT& item) const
{
    const auto index = static_cast<int>(item.itemID);
    // Only list entries that m_extent already covers are answered; the rest is left to the default
    // handling.
    if (item.CtlType != ODT_LISTBOX || !m_extent.Has(index))
        return kNotHandled;
    item.itemWidth = static_cast<UINT>(m_extent.contentWidth);
    item.itemHeight = static_cast<UINT>(m_extent.heights[index]);
    if (index == 0)
        FitSelectionField();
    return TRUE;
}

void COwnerDrawCombo::OnDrawItem(const DRAWITEMSTRUCT& item) const
{
    if (!m_dropList.Handle())
        return;
    const ScopedDcState state(item.hDC);
    // A request for the list is drawn only if it carries kOwnPaintingId. Any other list request
    // draws nothing, though ProcessWindowMessage still answers TRUE.
    if (item.CtlType == ODT_COMBOBOX)
        DrawSelectionField(item);
    else if (item.CtlType == ODT_LISTBOX && item.CtlID == kOwnPaintingId)
        DrawListEntry(item);
}

void COwnerDrawCombo::DrawSelectionField(const DRAWITEMSTRUCT& item) const
{
    const bool selected = item.itemState & ODS_SELECTED;
    if (selected)
        GdiFillSolidRectR(item.hDC, item.rcItem, GetSysColor(COLOR_HIGHLIGHT));
    // The text follows the current selection and not itemID. Without a selection EntryAt gives
    // null and no text is drawn.
    if (const Entry* const entry = EntryAt(Selection()))
        DrawEntryText(item.hDC, *entry, item.rcItem, selected);
}

void COwnerDrawCombo::DrawListEntry(const DRAWITEMSTRUCT& item) const
{
    const Entry* const entry = EntryAt(static_cast<int>(item.itemID));
    if (!entry)
        return;
    const bool selected = item.itemState & ODS_SELECTED;
    RECT content = item.rcItem;
    // The separator's strip is cut off first, so the highlight, outline and text stay above it.
    content.bottom -= entry->SeparatorHeight();

    if (selected)
        GdiFillSolidRectR(item.hDC, content, GetSysColor(COLOR_HIGHLIGHT));
    if (item.itemState & kItemStateOutlined)
        DrawDottedOutline(item.hDC, content, TextColour(selected));
    // The line runs through the middle of the strip: for an entry from 0 to 21 the content ends at
    // 15 and the line lies at 18.
    if (entry->SeparatorHeight() > 0)
        GdiFillSolidRect(item.hDC, content.left + kSeparatorIndent, content.bottom + kSeparatorHeight / 2,
                         WidthOf(content) - kSeparatorIndent, 1, GetSysColor(COLOR_BTNSHADOW));
    // DrawEntryText indents once more, so a list text starts two pixels in and that of the
    // selection field one.
    content.left += kTextIndent;
    DrawEntryText(item.hDC, *entry, content, selected);
}

void COwnerDrawCombo::DrawEntryText(HDC dc, const Entry& entry, RECT rect, bool selected) const
{
    rect.left += kTextIndent;
    DrawTransparentText(dc, Font(), entry.text, rect, TextColour(selected), DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER);
}

MessageResult COwnerDrawCombo::ProcessWindowMessage(const Message& message)
{
    // Meaningful only for the CB_ messages, whose wParam is an index. The cast turns a CB_ERR sent
    // as wParam back into -1.
    const auto index = static_cast<int>(message.wParam);
    switch (message.id)
    {
    case WM_DRAWITEM:
    case OCM_DRAWITEM:
        OnDrawItem(message.As<DRAWITEMSTRUCT>());
        return TRUE;
    case WM_MEASUREITEM:
    case OCM_MEASUREITEM:
        return OnMeasureItem(message.As<MEASUREITEMSTRUCT>());
    case CB_GETLBTEXTLEN:
        return EntryAt(index) ? EntryAt(index)->text.Length() : CB_ERR;
    case CB_GETLBTEXT:
        return CopyItemText(index, reinterpret_cast<wchar_t*>(message.lParam));
    case CB_SELECTSTRING:
        return SelectString(index, reinterpret_cast<const wchar_t*>(message.lParam));
    case CB_SETCURSEL:
        return m_dropList.SelectIndex(index, CComboDropList::Report::Selection);
    case WM_KEYDOWN:
    case WM_MOUSEWHEEL:
        // Some systems' combo boxes keep these from their open list, whose choice would then go unreported.
        if (m_dropList.IsVisible() && (message.id == WM_MOUSEWHEEL || message.wParam == VK_RETURN))
            return m_dropList.Send(message.id, message.wParam, message.lParam);
        return kNotHandled;
    default:
        return kNotHandled;
    }
}
