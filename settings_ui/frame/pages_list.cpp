/*
 * Keeps a column of items of two heights and handles its layout, scrolling, mouse, keyboard and
 * selection. Positions are not stored but summed from the item heights and the scroll offset
 * whenever they are needed, so painting and hit testing share one geometry. Changes to the items
 * end in UpdateLayout, which corrects the offset and drops the highlight, except for a swap, which
 * only repaints. Clicks and keys meet in Select, where the parent may refuse.
 */
#include "settings_ui/frame/pages_list.h"

#include "resources/frame/ids.h"
#include "settings_ui/frame/messages.h"
#include "settings_ui/frame/page_table.h"
#include "settings_ui/page/fonts.h"
#include "settings_ui/page/popup_menu.h"
#include "ui/helpers/translation.h"
#include "ui/window/paint.h"

namespace
{

constexpr WindowClass kClass = {
    .name = L"QL_PagesList", .style = CS_VREDRAW | CS_DBLCLKS | CS_OWNDC, .background = COLOR_MENU};

constexpr int kBorderWidth = 2;
constexpr int kButtonGap = 2;
constexpr int kTextPadding = 11;

} // namespace

bool CPagesList::Create(HWND parent, const RECT& rect, int controlId)
{
    return CWindowImpl::Create(
        kClass, {.parent = parent, .rect = rect, .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP, .id = controlId});
}

int CPagesList::InsertItem(const wchar_t* text, uint32_t position, int icon, int index)
{
    Item item = {.position = position, .icon = icon};
    StrCopyNW(item.text, text);
    if (!IsItem(index))
        index = Count();
    if (!m_items.InsertAt(index, item))
        return kNoItem;
    // The selection stays with its item: if item 2 is selected and one is inserted at 2, the
    // selection becomes 3.
    if (m_selection >= index)
        ++m_selection;
    UpdateLayout();
    return index;
}

int CPagesList::InsertEntry(uint32_t entry, const CUiLanguage* language, int index)
{
    // Must come first, as a separator is no index into kPageTable.
    if (entry == kPageSeparator)
        return InsertSeparator(index);
    return InsertItem(Translate(language, kPageTable[entry].listName), entry, kPageTable[entry].pageIndex, index);
}

void CPagesList::Fill(const PageOrder& order, const CUiLanguage* language)
{
    ResetItems();
    for (const uint32_t entry : order)
        InsertEntry(entry, language);
}

void CPagesList::ResetItems()
{
    m_items.Clear();
    m_selection = kNoItem;
    UpdateLayout();
}

// Deleting the selected item leaves no selection, and the parent is not told. Deleting item 1
// while 4 is selected makes the selection 3.
void CPagesList::DeleteItem(int index)
{
    if (!IsItem(index))
        return;
    m_items.RemoveAt(index);
    if (m_selection == index)
        m_selection = kNoItem;
    else if (m_selection > index)
        --m_selection;
    UpdateLayout();
}

void CPagesList::SwapItems(int first, int second)
{
    if (!IsItem(first) || !IsItem(second))
        return;
    std::swap(m_items[first], m_items[second]);
    if (m_selection == first || m_selection == second)
        m_selection = m_selection == first ? second : first;
    // A page and a separator differ in height, so swapping them also moves the items between;
    // hence the full repaint.
    Invalidate(false);
}

// The parent is asked last, so it hears nothing of items that cannot be selected or already are.
// Its answer is awaited before any state changes.
void CPagesList::Select(int index)
{
    if (!IsSelectable(index) || index == m_selection ||
        Parent().Send(kSelectPageMessage, index, kSelectPageMessage) != 0)
        return;
    ClearSelection();
    m_selection = index;
    // Scrolling comes before the redraw, whose rectangle depends on the scroll position.
    EnsureVisible(index);
    Redraw(index);
}

void CPagesList::ClearSelection()
{
    Redraw(std::exchange(m_selection, kNoItem));
}

RECT CPagesList::ItemRect(int index) const
{
    const RECT area = ItemsArea();
    const int origin = area.top - m_scrollPosition;
    return {area.left, origin + HeightOfItems(index), area.right, origin + HeightOfItems(index + 1)};
}

RECT CPagesList::ItemsArea() const
{
    // NeedsScrolling measures against InnerArea, not against this area, which itself depends on
    // its answer.
    return Shrunk(InnerArea(), 0, NeedsScrolling() ? m_buttonHeight + kButtonGap : 0);
}

void CPagesList::ScrollTo(int position)
{
    position = std::clamp(position, 0, LargestScrollPosition());
    // Old minus new: going from 0 to 30 gives -30, which moves the content up.
    const int distance = std::exchange(m_scrollPosition, position) - position;
    if (distance == 0)
        return;

    // What still waits to be painted does not move with the content.
    const RECT area = ItemsArea();
    if (std::abs(distance) >= HeightOf(area) || GetUpdateRect(Handle(), nullptr, FALSE))
        InvalidateRect(Handle(), &area, FALSE);
    else
        ScrollWindowEx(Handle(), 0, distance, &area, &area, nullptr, nullptr, SW_INVALIDATE);
    Redraw(kTopButton);
    Redraw(kBottomButton);
}

void CPagesList::EnsureVisible(int index)
{
    if (!IsItem(index))
        return;
    // Scrolls no further than needed: an item ending at 130 in an area ending at 100 moves the
    // content by 30.
    const RECT area = ItemsArea();
    const RECT item = ItemRect(index);
    if (item.top < area.top)
        ScrollTo(m_scrollPosition - (area.top - item.top));
    else if (item.bottom > area.bottom)
        ScrollTo(m_scrollPosition + (item.bottom - area.bottom));
}

MessageResult CPagesList::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_CREATE:
    case WM_THEMECHANGED:
        UpdateMetrics();
        return 0;
    case WM_ERASEBKGND:
        PaintBands(message.Dc(), InnerArea());
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(PaintDc(message).Get());
        return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick clicks arrives as a double click and
    // must count as a press too.
    case WM_LBUTTONDBLCLK:
        OnButtonDown(message.Point());
        return 0;
    case WM_LBUTTONUP:
        // Lets the user press on one item and release on another. Button values are negative, so
        // Select ignores them.
        Select(ElementAt(message.Point()));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(message.Point());
        return 0;
    case WM_MOUSELEAVE:
        m_lastMousePosition.reset();
        SetHot(kNoItem);
        return 0;
    case WM_MOUSEWHEEL:
        // Just the sign of the wheel movement counts; one message scrolls by one separator height.
        ScrollTo(m_scrollPosition +
                 (GET_WHEEL_DELTA_WPARAM(message.wParam) > 0 ? -m_separatorHeight : m_separatorHeight));
        return 0;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move between controls.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        OnKey(message.wParam);
        return 0;
    case WM_CONTEXTMENU:
        if (!m_offersMenu)
            return kNotHandled;
        ShowContextMenu(message.Point());
        return 0;
    default:
        return kNotHandled;
    }
}

bool CPagesList::IsSelectable(int index) const
{
    return IsItem(index) && !m_items[index].disabled && (m_separatorsSelectable || !m_items[index].IsSeparator());
}

// With items 24 high and separators 10, the first three entries page, page, separator take 10 + 2
// * 24 = 58.
int CPagesList::HeightOfItems(int count) const
{
    const auto separators = static_cast<int>(std::ranges::count_if(m_items.Span().first(count), &Item::IsSeparator));
    return separators * m_separatorHeight + (count - separators) * m_itemHeight;
}

bool CPagesList::NeedsScrolling() const
{
    return HeightOfItems(Count()) > HeightOf(InnerArea());
}

int CPagesList::LargestScrollPosition() const
{
    // Content of 500 in an area of 380 gives 120; content that fits gives 0.
    return std::max(HeightOfItems(Count()) - HeightOf(ItemsArea()), 0);
}

RECT CPagesList::InnerArea() const
{
    return Shrunk(ClientRect(), kBorderWidth);
}

RECT CPagesList::ButtonRect(int button) const
{
    // When everything fits, the height is 0, so the buttons cannot be hit.
    const RECT inner = InnerArea();
    return RectAt(inner.left, button == kTopButton ? inner.top : inner.bottom - m_buttonHeight, WidthOf(inner),
                  NeedsScrolling() ? m_buttonHeight : 0);
}

int CPagesList::ElementAt(POINT point) const
{
    for (const int button : {kTopButton, kBottomButton})
    {
        if (Contains(ButtonRect(button), point))
            return button;
    }
    // The area is checked too, because an item scrolled partly out has a rectangle that reaches
    // under a button.
    for (int index = 0; index < Count() && Contains(ItemsArea(), point); ++index)
    {
        if (Contains(ItemRect(index), point))
            return index;
    }
    return kNoItem;
}

void CPagesList::Redraw(int element) const
{
    // A null handle would make InvalidateRect repaint all windows.
    if (element == kNoItem || !Handle())
        return;
    const RECT rect = IsItem(element) ? ItemRect(element) : ButtonRect(element);
    InvalidateRect(Handle(), &rect, FALSE);
}

void CPagesList::UpdateMetrics()
{
    m_borderTheme.Open(Handle(), L"TreeView");
    m_buttonTheme.Open(Handle(), L"ScrollBar");
    m_font = Parent().Font();
    // A menu font height of -12 gives 12 + 11 = 23; a small font falls back to the icon height of
    // 18.
    m_itemHeight = std::max<int>(std::abs(GetNonClientMetrics().lfMenuFont.lfHeight) + kTextPadding, kPageIconSize.cy);
    m_separatorHeight = GetSystemMetrics(SM_CYMENU) / 2;
    m_buttonHeight = GetSystemMetrics(SM_CYVSCROLL);
    UpdateLayout();
}

void CPagesList::UpdateLayout()
{
    // Fewer items or new metrics can leave the old offset beyond the end. The highlight is an
    // index that may now mean another item, so it waits for the next mouse move.
    m_scrollPosition = std::min(m_scrollPosition, LargestScrollPosition());
    m_hot = kNoItem;
    Invalidate();
}

void CPagesList::SetHot(int element)
{
    if (IsItem(element) && m_items[element].IsSeparator() && !m_separatorsSelectable)
        element = kNoItem;
    if (element == m_hot)
        return;
    Redraw(std::exchange(m_hot, element));
    Redraw(element);
}

void CPagesList::OnButtonDown(POINT point)
{
    Focus();
    const int element = ElementAt(point);
    if (element == kTopButton)
        ScrollTo(m_scrollPosition - HeightOf(ItemsArea()));
    else if (element == kBottomButton)
        ScrollTo(m_scrollPosition + HeightOf(ItemsArea()));
    else
        Select(element);
}

// The system repeats the last position now and then, which must not bring back a highlight that a key removed.
void CPagesList::OnMouseMove(POINT point)
{
    // Leave tracking ends with each WM_MOUSELEAVE, which also clears the position; an empty
    // position therefore means that tracking must be started again.
    if (!m_lastMousePosition)
        TrackMouseLeave();
    else if (m_lastMousePosition->x == point.x && m_lastMousePosition->y == point.y)
        return;
    m_lastMousePosition = point;
    SetHot(ElementAt(point));
}

void CPagesList::OnKey(WPARAM key)
{
    if (key != VK_UP && key != VK_DOWN)
        return;
    const int step = key == VK_UP ? -1 : 1;
    // With no selection, Down starts at -1 + 1 = 0 and Up gives -2, which is no item. Separators
    // and disabled items are stepped over, and at either end the selection stays.
    int index = m_selection + step;
    while (IsItem(index) && !IsSelectable(index))
        index += step;
    if (!IsItem(index))
        return;
    SetHot(kNoItem);
    Select(index);
}

void CPagesList::ShowContextMenu(POINT screen) const
{
    // The system sends -1, -1 when the menu is called by key; it then opens at the list's top left
    // corner.
    const bool fromKeyboard = screen.x == -1 && screen.y == -1;
    if (fromKeyboard)
        screen = ToScreen({kBorderWidth, kBorderWidth});
    const CPopupMenu menu(IDR_FRAME_MENUS, FRAME_POPUP_PAGES_LIST, m_language);
    if (menu.Track(Handle(), {screen.x, screen.y + 1}) == ID_FRAME_CUSTOMIZE)
        Parent().Send(kCustomizePagesMessage);
}
