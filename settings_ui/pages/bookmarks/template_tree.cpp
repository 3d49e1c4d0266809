/*
 * Shows a template's items in a Win32 tree view, where the lParam of an entry is a pointer to its
 * item. Through it a selected or renamed entry leads straight back to the item, without a lookup
 * table. The control owns none of the items.
 */
#include "settings_ui/pages/bookmarks/template_tree.h"

#include "foundation/text/conversion.h"

namespace
{

template <typename Request, typename Char>
Request InsertionOf(const BookmarkTemplateItem& item, const Char* title, HTREEITEM parent)
{
    Request request = {};
    request.hParent = parent;
    // New entries go last among their siblings, which keeps the tree in the order of the item
    // lists.
    request.hInsertAfter = TVI_LAST;
    request.item.mask = TVIF_TEXT | TVIF_PARAM;
    // The structure also serves for reading texts and so wants a writable pointer, but an
    // insertion only reads from it.
    request.item.pszText = const_cast<Char*>(title);
    request.item.lParam = reinterpret_cast<LPARAM>(&item);
    return request;
}

} // namespace

void CTemplateTree::Attach(CWindow treeView)
{
    SetHandle(treeView);
    // Makes the control send the wide notifications, which are the ones the page listens for.
    Send(CCM_SETUNICODEFORMAT, TRUE);
}

void CTemplateTree::Fill(const BookmarkTemplateItem::List& items, HTREEITEM parent) const
{
    for (BookmarkTemplateItem* item : items)
    {
        if (const HTREEITEM entry = Insert(*item, parent))
        {
            Fill(item->children, entry);
            // Expanding has to wait until the children are in, as an entry without any can't be
            // expanded.
            Send(TVM_EXPAND, TVE_EXPAND, entry);
        }
    }
}

bool CTemplateTree::AddBelowSelection(BookmarkTemplateItem& item) const
{
    const HTREEITEM entry = Insert(item, Selection() ? Selection() : TVI_ROOT);
    if (entry)
        Send(TVM_SELECTITEM, TVGN_CARET, entry);
    return entry != nullptr;
}

void CTemplateTree::OnBeginLabelEdit()
{
    // The tree view creates a new edit control for each label edit, so the hook is taken off the
    // last one before it goes on the one now open.
    m_labelEdit.UnsubclassWindow();
    m_labelEdit.SubclassWindow(reinterpret_cast<HWND>(Send(TVM_GETEDITCONTROL)));
}

bool CTemplateTree::OnEndLabelEdit(const TVITEMW& edited) const
{
    BookmarkTemplateItem* const item = ItemOf(edited.hItem);
    const std::wstring_view label = TextView(edited.pszText);
    // An empty label is refused, and the item keeps its title.
    return item && !label.empty() && !Failed(item->title.Assign(label));
}

BookmarkTemplateItem* CTemplateTree::ItemOf(HTREEITEM entry) const
{
    TVITEMW request = {.mask = TVIF_PARAM, .hItem = entry};
    return entry && Send(TVM_GETITEMW, 0, &request) ? reinterpret_cast<BookmarkTemplateItem*>(request.lParam) : nullptr;
}

HTREEITEM CTemplateTree::Insert(BookmarkTemplateItem& item, HTREEITEM parent) const
{
    const auto wide = InsertionOf<TVINSERTSTRUCTW>(item, item.title.Text(), parent);
    if (const LRESULT entry = Send(TVM_INSERTITEMW, 0, &wide))
        return reinterpret_cast<HTREEITEM>(entry);
    // Reached when the control did not take the wide message. The converted title is a local that
    // has to live until the message has been sent.
    const CStrBufA title = StrBufWideToAnsi(item.title);
    const auto ansi = InsertionOf<TVINSERTSTRUCTA>(item, title.Text(), parent);
    return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMA, 0, &ansi));
}

MessageResult CTemplateTree::CLabelEdit::ProcessWindowMessage(const Message& message)
{
    if (message.id != WM_GETDLGCODE)
        return kNotHandled;
    // The default answer is kept and only extended, so the edit control's other dialog codes still
    // apply.
    return CallDefault(message) | DLGC_WANTALLKEYS;
}
