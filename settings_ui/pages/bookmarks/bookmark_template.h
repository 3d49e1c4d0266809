// A bookmark template tells the job receiver which texts are headings: a tree with one item for each kind of heading.
// Below "BookmarkTemplates" it is stored as a list in pre-order, each entry with the index of its parent.
#pragma once

#include "driver/settings/tree/param_tree.h"

#include <optional>

// Other bits of a stored value are kept until the item is edited.
enum class BookmarkFlags : uint32_t
{
    None = 0,
    ByFont = 0x1,
    ByStyle = 0x2,
    BySize = 0x4,
    ByColor = 0x8,
    Criteria = 0xFF,
    Bold = 0x100,
    Italic = 0x200,
    DisplayBold = 0x1000,
    DisplayItalic = 0x2000,
    Opened = 0x4000,
};
DEFINE_FLAG_OPERATORS(BookmarkFlags)

inline constexpr wchar_t kDefaultBookmarkFont[] = L"Arial";
inline constexpr wchar_t kDefaultTemplateName[] = L"Current";

// Our walks and those of the tree view are recursive, and a profile may come from anywhere.
inline constexpr uint32_t kDeepestBookmark = 99;

// How a heading is recognised, and how its bookmark looks. Sizes are in tenths of a point, colours 0x00BBGGRR.
struct BookmarkRule
{
    BookmarkFlags flags = BookmarkFlags::None;
    CStrBufW fontName = kDefaultBookmarkFont;
    int32_t fontSize = 120;
    int32_t sizeTolerance = 10;
    uint32_t detectionColour = 0;
    uint32_t displayColour = 0;
};

struct BookmarkTemplateItem : CMemObject
{
    using List = COwnedArray<BookmarkTemplateItem>;

    CStrBufW title;
    BookmarkRule rule;
    uint32_t depth = 0;
    BookmarkTemplateItem* parent = nullptr;
    List children;
};

struct BookmarkTemplate
{
    CStrBufW name;
    BookmarkTemplateItem::List items; // of the top level
};

// The last child of `parent`, or the last top-level item. Null below kDeepestBookmark and when memory runs out.
BookmarkTemplateItem* BookmarkTemplate_AddItem(BookmarkTemplate& owner, BookmarkTemplateItem* parent);

// Takes the item out of its list, and frees it with all that is below it.
void BookmarkTemplateItem_Free(BookmarkTemplate& owner, BookmarkTemplateItem& item);

// The index of the first template of that name, in any case.
std::optional<uint32_t> FindBookmarkTemplate(ParamRef templates, const wchar_t* name);

// The template of that name, or else a new one. Null when memory runs out.
ParamRef FindOrAddBookmarkTemplate(ParamRef templates, const wchar_t* name);

// An entry whose parent is no earlier entry is dropped, and one that lies too deep becomes its parent's sibling.
// False when memory runs out.
[[nodiscard]] bool BookmarkTemplate_Load(BookmarkTemplate& target, ParamRef stored);

// Replaces the name and the entries.
void BookmarkTemplate_Save(const BookmarkTemplate& source, ParamRef stored);
