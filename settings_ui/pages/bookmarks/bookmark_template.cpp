/*
 * Builds a template's tree of owned items in memory, and turns it into the flat list of stored
 * entries and back. Loading is one forward pass that hangs an entry below an item made earlier in
 * the same pass. Saving is a recursive walk that writes an item before its children, so the index
 * they name as parent is known by then. Loading and the page both get new items from
 * BookmarkTemplate_AddItem, which sets parent and depth and keeps the depth limit.
 */
#include "settings_ui/pages/bookmarks/bookmark_template.h"

#include "foundation/windows/win32.h"

namespace
{

constexpr int32_t kNoParent = -1;

BookmarkTemplateItem::List& ListBelow(BookmarkTemplate& owner, BookmarkTemplateItem* parent)
{
    return parent ? parent->children : owner.items;
}

bool LoadText(ParamRef entry, ParamRef::Path key, CStrBufW& text)
{
    return !Failed(text.Assign(entry.GetString(key)));
}

bool LoadEntry(ParamRef entry, BookmarkTemplateItem& item)
{
    BookmarkRule& rule = item.rule;
    rule.flags = static_cast<BookmarkFlags>(entry.GetInt(L"Flags"));
    rule.fontSize = entry.GetInt(L"FontSize");
    rule.sizeTolerance = entry.GetInt(L"DeltaSize");
    rule.detectionColour = static_cast<uint32_t>(entry.GetInt(L"DetColor"));
    rule.displayColour = static_cast<uint32_t>(entry.GetInt(L"DispColor"));
    // Only the two texts can make this fail; the numbers are taken as they are stored.
    return LoadText(entry, L"Title", item.title) && LoadText(entry, L"FontName", rule.fontName);
}

void SaveItems(const BookmarkTemplateItem::List& items, int32_t parentIndex, ParamRef stored)
{
    for (const BookmarkTemplateItem* item : items)
    {
        // The count before AddItem is the index the new entry gets, and the children name it as
        // their parent. A with a child B, followed by C, gives the parents -1, 0 and -1.
        const auto index = static_cast<int32_t>(stored.GetItemCount());
        const ParamRef entry = stored.AddItem();
        const BookmarkRule& rule = item->rule;
        entry.SetString(L"Title", item->title.View());
        entry.SetInt(L"Parent", parentIndex);
        entry.SetInt(L"Flags", static_cast<int32_t>(rule.flags));
        entry.SetString(L"FontName", rule.fontName.View());
        entry.SetInt(L"FontSize", rule.fontSize);
        entry.SetInt(L"DeltaSize", rule.sizeTolerance);
        entry.SetInt(L"DetColor", static_cast<int32_t>(rule.detectionColour));
        entry.SetInt(L"DispColor", static_cast<int32_t>(rule.displayColour));
        SaveItems(item->children, index, stored);
    }
}

} // namespace

BookmarkTemplateItem* BookmarkTemplate_AddItem(BookmarkTemplate& owner, BookmarkTemplateItem* parent)
{
    if (parent && parent->depth == kDeepestBookmark)
        return nullptr;
    BookmarkTemplateItem* const item = ListBelow(owner, parent).Append(MakeOwned<BookmarkTemplateItem>());
    if (item && parent)
    {
        item->parent = parent;
        item->depth = parent->depth + 1;
    }
    return item;
}

void BookmarkTemplateItem_Free(BookmarkTemplate& owner, BookmarkTemplateItem& item)
{
    BookmarkTemplateItem::List& siblings = ListBelow(owner, item.parent);
    // The item has to be in the list that its parent field leads to, as its position there is what
    // gets removed. The reference is dead afterwards.
    siblings.RemoveAt(static_cast<uint32_t>(std::ranges::find(siblings, &item) - siblings.begin()));
}

std::optional<uint32_t> FindBookmarkTemplate(ParamRef templates, const wchar_t* name)
{
    for (uint32_t index = 0; index < templates.GetItemCount(); ++index)
    {
        if (lstrcmpiW(templates.GetItem(index).GetString(L"Name"), name) == 0)
            return index;
    }
    return std::nullopt;
}

ParamRef FindOrAddBookmarkTemplate(ParamRef templates, const wchar_t* name)
{
    const std::optional<uint32_t> index = FindBookmarkTemplate(templates, name);
    return index ? templates.GetItem(*index) : templates.AddItem();
}

bool BookmarkTemplate_Load(BookmarkTemplate& target, ParamRef stored)
{
    // This frees the old items, so nothing may point at them any more when a template is loaded
    // again.
    target.items.Clear();
    CPtrArray<BookmarkTemplateItem> loaded; // by entry, null for one that is dropped or still to come
    if (!LoadText(stored, L"Name", target.name) || !loaded.Resize(stored.GetItemCount()))
        return false;
    for (uint32_t index = 0; index < loaded.Count(); ++index)
    {
        const ParamRef entry = stored.GetItem(index);
        const int32_t parentIndex = entry.GetInt(L"Parent");
        // The cast turns a negative index into a huge one, so a single comparison rejects it along
        // with later entries and the entry itself. In entry 3, a parent of 5 gives null and the
        // entry is dropped; its slot stays null, so entries naming 3 as parent are dropped too.
        BookmarkTemplateItem* parent = static_cast<uint32_t>(parentIndex) < index ? loaded[parentIndex] : nullptr;
        if (!parent && parentIndex != kNoParent)
            continue;
        // One step up is enough, as no item is deeper than 99: below a parent at 99 the entry goes
        // to the grandparent at 98 and gets depth 99 itself.
        if (parent && parent->depth == kDeepestBookmark)
            parent = parent->parent;
        loaded[index] = BookmarkTemplate_AddItem(target, parent);
        if (!loaded[index] || !LoadEntry(entry, *loaded[index]))
            return false;
    }
    return true;
}

void BookmarkTemplate_Save(const BookmarkTemplate& source, ParamRef stored)
{
    stored.SetString(L"Name", source.name.IsEmpty() ? kDefaultTemplateName : source.name.Text());
    // SaveItems takes its indexes from the entry count, so the list has to be empty before it
    // starts.
    stored.ClearItems();
    SaveItems(source.items, kNoParent, stored);
}
