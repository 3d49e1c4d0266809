// The tree view of a bookmark template. Its entries point at the template's items, so they have to go first.
#pragma once

#include "settings_ui/pages/bookmarks/bookmark_template.h"
#include "ui/window/window_impl.h"

class CTemplateTree : public CWindow
{
public:
    void Attach(CWindow treeView);

    // Adds the items with all that is below them, expanded.
    void Fill(const BookmarkTemplateItem::List& items, HTREEITEM parent = TVI_ROOT) const;
    void Clear() const { Send(TVM_DELETEITEM, 0, TVI_ROOT); }

    BookmarkTemplateItem* SelectedItem() const { return ItemOf(Selection()); }

    // Shows the item below the selected entry, or at the top level without one, and selects it.
    bool AddBelowSelection(BookmarkTemplateItem& item) const;
    void DeleteSelection() const { Send(TVM_DELETEITEM, 0, Selection()); }

    void OnBeginLabelEdit();

    // True when the label has become its item's title.
    bool OnEndLabelEdit(const TVITEMW& edited) const;

private:
    // Keeps Enter and Escape from the property sheet, which they would close.
    class CLabelEdit : public CWindowImpl
    {
        MessageResult ProcessWindowMessage(const Message& message) override;
    };

    HTREEITEM Selection() const { return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CARET)); }
    BookmarkTemplateItem* ItemOf(HTREEITEM entry) const;
    HTREEITEM Insert(BookmarkTemplateItem& item, HTREEITEM parent) const;

    CLabelEdit m_labelEdit;
};
