/*
 * Drives the bookmarks page of the settings sheet through its real controls, and checks both the
 * tree on screen and the stored templates. The fixture fills the settings before it shows the
 * page, and the page writes them back when it is saved. Shape gives the tree as text and Stored
 * gives a template as text, so a test can follow one edit from the controls to the storage. The
 * last test needs no window and calls the loading and saving functions directly.
 */
#include "resources/bookmarks/ids.h"
#include "settings_ui/pages/bookmarks/bookmark_template.h"
#include "tests/settings_ui/content/content_sheet.h"
#include "ui/controls/color_palette.h"

namespace
{

// Two stored templates, of which "Book" is in use.
struct BookmarksPage
{
    BookmarksPage()
    {
        keys.SetBool(L"Bookmarks.Enabled", true);
        // Differs in case from the stored name, and still has to find it.
        keys.SetString(L"Bookmarks.Template", L"BOOK");
        // Each entry has a title and the index of its parent, or -1 at the top. Late names entry
        // 6, which comes after it, and Orphan hangs on Late, so both are dropped. C is stored
        // behind D but belongs under B.
        test::AddTemplate(keys, L"Book",
                          {{L"A", -1}, {L"B", 0}, {L"Late", 6}, {L"D", 0}, {L"Orphan", 2}, {L"C", 1}, {L"E", -1}});
        test::AddTemplate(keys, L"Memo", {{L"X", -1}});
        // The page reads the settings when it is shown, so they have to be complete by now.
        page = sheet.Show(kBookmarksPage);
        tree = page.Item(IDC_BOOKMARKS_TREE);
    }

    HTREEITEM Next(UINT relation, HTREEITEM entry) const
    {
        return reinterpret_cast<HTREEITEM>(tree.Send(TVM_GETNEXTITEM, relation, entry));
    }

    // "A(B,C),D".
    std::wstring Shape(HTREEITEM parent = TVI_ROOT) const
    {
        std::wstring shape;
        // Visits the children in order and calls itself for the branch under each, so the text is
        // in pre-order like the saved template.
        for (HTREEITEM entry = Next(TVGN_CHILD, parent); entry; entry = Next(TVGN_NEXT, entry))
        {
            wchar_t label[100] = {};
            TVITEMW item = {.mask = TVIF_TEXT, .hItem = entry, .pszText = label, .cchTextMax = std::size(label)};
            tree.Send(TVM_GETITEMW, 0, &item);
            const std::wstring below = Shape(entry);
            shape += (shape.empty() ? L"" : L",") + std::wstring(label) + (below.empty() ? L"" : L"(" + below + L")");
        }
        return shape;
    }

    void SelectRow(int row) const
    {
        // Rows count from 0 at the top and run through the visible entries, so those of a
        // collapsed branch would be left out.
        HTREEITEM entry = Next(TVGN_ROOT, nullptr);
        while (row-- > 0)
            entry = Next(TVGN_NEXTVISIBLE, entry);
        tree.Send(TVM_SELECTITEM, TVGN_CARET, entry);
    }

    // "Name: Title<parent ...".
    std::wstring Stored(uint32_t index) const
    {
        std::wstring text = templates.GetItem(index).GetString(L"Name") + std::wstring(L":");
        for (const ParamRef entry : templates.GetItem(index).Items())
            text += L" " + std::wstring(entry.GetString(L"Title")) + L"<" + std::to_wstring(entry.GetInt(L"Parent"));
        return text;
    }

    // The order of these members matters: the settings come from the sheet, and the templates are
    // looked up in the settings.
    const test::ContentSheet sheet;
    const ParamRef keys = sheet.Settings();
    const ParamRef templates = keys.Find(L"BookmarkTemplates");
    CWindow page;
    CWindow tree;
};

} // namespace

TEST_CASE_FIXTURE(BookmarksPage, "a template loses its entries with bad parents, and is saved in pre-order")
{
    CHECK(Shape() == L"A(B(C),D),E");
    sheet.SavePage();
    // The parents are indexes into the new list: C moves up behind B, and so its parent stays 1
    // while D follows as entry 3.
    CHECK(Stored(0) == L"Book: A<-1 B<0 C<1 D<0 E<-1");

    SelectRow(1);
    test::PressButton(page, IDC_BOOKMARKS_REMOVE);
    // Removing B took C along, so row 1 is now D. The new entry goes under it and is named after
    // its level, the third.
    SelectRow(1);
    test::Check(page.Item(IDC_BOOKMARKS_BY_SIZE));
    test::Type(page.Item(IDC_BOOKMARKS_SIZE), L"18");
    test::PressButton(page, IDC_BOOKMARKS_ADD);
    CHECK(Shape() == L"A(D(Level 3)),E");
    sheet.SavePage();
    CHECK(Stored(0) == L"Book: A<-1 D<0 Level 3<1 E<-1");
    // Sizes are stored in tenths, so 18 becomes 180.
    CHECK(templates.GetItem(0).GetItem(2).GetInt(L"FontSize") == 180);
    CHECK(templates.GetItem(0).GetItem(2).GetInt(L"Flags") == 0x4);
}

TEST_CASE_FIXTURE(BookmarksPage, "the controls go into the item that they were showing")
{
    // Nothing is selected yet, so there is no item for the controls to change.
    CHECK_FALSE(page.Item(IDC_BOOKMARKS_BY_FONT).IsEnabled());
    SelectRow(0);
    // Filling the controls from an item must not count as an edit by the user. The font list waits
    // for its own check box.
    CHECK_FALSE(sheet.IsModified());
    CHECK_FALSE(page.Item(IDC_BOOKMARKS_FONT).IsEnabled());
    for (const int box : {IDC_BOOKMARKS_BY_FONT, IDC_BOOKMARKS_BY_STYLE, IDC_BOOKMARKS_BY_SIZE, IDC_BOOKMARKS_BY_COLOR,
                          IDC_BOOKMARKS_OPENED})
        test::Check(page.Item(box));
    test::ChooseEntry(page.Item(IDC_BOOKMARKS_FONT), 1);
    const std::wstring font = test::TextOf(page.Item(IDC_BOOKMARKS_FONT));
    test::ChooseEntry(page.Item(IDC_BOOKMARKS_STYLE), 1);
    test::ChooseEntry(page.Item(IDC_BOOKMARKS_DISPLAY_STYLE), 2);
    test::Type(page.Item(IDC_BOOKMARKS_TOLERANCE), L"2.5");
    page.Item(IDC_BOOKMARKS_COLOR).Send(kColorChosen, RGB(200, 0, 0));
    page.Item(IDC_BOOKMARKS_DISPLAY_COLOR).Send(kColorChosen, RGB(0, 0, 200));
    test::ChooseEntry(page.Item(IDC_BOOKMARKS_MODE), 3);
    CHECK(page.Item(IDC_BOOKMARKS_LEVEL).IsVisible());
    // This mode shows the level and locks the box for opened entries, which was checked above.
    CHECK_FALSE(page.Item(IDC_BOOKMARKS_OPENED).IsEnabled());
    test::SaveScreenshot(sheet.Window(), "bookmarks_item");

    // Leaving row 0 stores the controls in it, coming back fills them from it, and leaving again
    // stores them once more. The save then happens on B, so values written to the wrong item would
    // show up there.
    for (const int row : {1, 0, 1})
        SelectRow(row);
    sheet.SavePage();
    const ParamRef first = templates.GetItem(0).GetItem(0);
    CHECK(first.GetInt(L"Flags") == 0x610F);
    CHECK(first.GetString(L"FontName") == font);
    // The tolerance of 2.5 is kept in tenths. The colors below have red in the lowest byte, so
    // RGB(200, 0, 0) is 0x0000C8.
    CHECK(first.GetInt(L"DeltaSize") == 25);
    CHECK(first.GetInt(L"DetColor") == 0x0000C8);
    CHECK(first.GetInt(L"DispColor") == 0xC80000);
    const ParamRef second = templates.GetItem(0).GetItem(1);
    CHECK(second.GetInt(L"Flags") == 0);
    CHECK(std::wstring(second.GetString(L"FontName")).starts_with(L"Arial"));
}

TEST_CASE_FIXTURE(BookmarksPage, "Enter and Escape end the editing of a label, and not the sheet")
{
    SelectRow(4);
    // The first label is accepted, the second is discarded by Escape and the empty one is refused,
    // so the tree reads the same after each round.
    for (const auto& [label, key] : {std::pair{L"Index", VK_RETURN}, {L"No", VK_ESCAPE}, {L"", VK_RETURN}})
    {
        // The tree view starts to edit a label only while it has the focus.
        tree.Focus();
        const CWindow edit = reinterpret_cast<HWND>(tree.Send(TVM_EDITLABELW, 0, Next(TVGN_CARET, nullptr)));
        edit.SetText(label);
        test::PressKey(static_cast<WORD>(key));
        CHECK_FALSE(edit.Exists());
        CHECK(Shape() == L"A(B(C),D),Index");
    }
    // Had a key reached the sheet, it would have pressed OK or Cancel and reported a result.
    CHECK(sheet.ResultsReported() == 0);
    CHECK(sheet.IsModified());
    sheet.SavePage();
    CHECK(Stored(0).ends_with(L"Index<-1"));
}

TEST_CASE_FIXTURE(BookmarksPage, "a profile without a template spares the stored ones and gets one empty template")
{
    SelectRow(2);
    // No stored template has this name, so loading the page again clears the setting.
    keys.SetString(L"Bookmarks.Template", L"Gone");
    test::ReloadPages(sheet);
    CHECK(keys.GetString(L"Bookmarks.Template") == std::wstring());
    CHECK(Shape() == L"");
    sheet.SavePage();
    // The second save must find the template that the first one made, or there would be four.
    sheet.SavePage();
    CHECK(templates.GetItemCount() == 3);
    // The damaged entries are still there, because the template was not rewritten.
    CHECK(templates.GetItem(0).GetItemCount() == 7);
    CHECK(Stored(2) == L"Current:");
    CHECK(keys.GetString(L"Bookmarks.Template") == std::wstring(L"Current"));

    test::PressButton(page, IDC_BOOKMARKS_ADD);
    // The first entry became the selected one, so the second goes under it.
    test::PressButton(page, IDC_BOOKMARKS_ADD);
    CHECK(Shape() == L"Level 1(Level 2)");
}

TEST_CASE_FIXTURE(BookmarksPage, "saving under a stored name asks first, and takes the pending edits along")
{
    const std::wstring question = L"Item with specified name already exists. Do you want to replace existing item?";
    SelectRow(0);
    // This edit is still in the controls and not in the item, and has to reach the saved template
    // below.
    test::ChooseEntry(page.Item(IDC_BOOKMARKS_DISPLAY_STYLE), 1);
    // The answers have to be ready before the button is pressed, as the dialog is modal and closes
    // before the test goes on.
    const test::ModalDialogs answers{[&](CWindow dialog) {
        CHECK(test::TextOf(dialog.Item(IDC_BOOKMARK_LIST_NAME)) == L"Book");
        test::SaveScreenshot(dialog, "bookmark_list");
        test::Type(dialog.Item(IDC_BOOKMARK_LIST_NAME), L"");
        // An empty name must leave the dialog open, since the next lines go on using it.
        test::PressButton(dialog, IDOK);
        test::Type(dialog.Item(IDC_BOOKMARK_LIST_NAME), L"MEMO");
        // No returns to the dialog with nothing replaced, so OK can be pressed again, and Yes then
        // replaces the template.
        const test::ModalDialogs boxes{test::ExpectMessage(question, IDNO), test::ExpectMessage(question, IDYES)};
        test::PressButton(dialog, IDOK);
        test::PressButton(dialog, IDOK);
    }};
    test::PressButton(page, IDC_BOOKMARKS_SAVE);
    // The name matches Memo whatever its case, and the new spelling is the one kept.
    CHECK(Stored(1) == L"MEMO: A<-1 B<0 C<1 D<0 E<-1");
    CHECK(templates.GetItem(1).GetItem(0).GetInt(L"Flags") == 0x1000);
    CHECK(keys.GetString(L"Bookmarks.Template") == std::wstring(L"MEMO"));
    CHECK_FALSE(sheet.IsModified());
}

TEST_CASE_FIXTURE(BookmarksPage, "loading replaces the tree, and a removal stands on Cancel")
{
    SelectRow(2);
    const auto load = [](CWindow dialog) {
        CHECK((dialog.Item(IDC_BOOKMARK_LIST_NAME).Style() & ES_READONLY) != 0);
        test::ChooseEntry(dialog.Item(IDC_BOOKMARK_LIST_TEMPLATES), 1);
        test::PressButton(dialog, IDOK);
    };
    const auto removeBoth = [](CWindow dialog) {
        test::ChooseEntry(dialog.Item(IDC_BOOKMARK_LIST_TEMPLATES), 1);
        // Removing Memo moves the selection to Book, and removing that leaves the list and the
        // name empty.
        for (const wchar_t* nextName : {L"Book", L""})
        {
            const test::ModalDialogs box{test::ExpectMessage(L"Do you really want to delete this item?", IDYES)};
            test::PressButton(dialog, IDC_BOOKMARK_LIST_REMOVE);
            CHECK(test::TextOf(dialog.Item(IDC_BOOKMARK_LIST_NAME)) == nextName);
        }
        // Cancel gives up the choice of a template, but the two removals are already final.
        test::PressButton(dialog, IDCANCEL);
    };
    // The answers are used in order, one for each press of the load button below.
    const test::ModalDialogs answers{load, removeBoth};
    test::PressButton(page, IDC_BOOKMARKS_LOAD);
    CHECK(Shape() == L"X");
    CHECK(keys.GetString(L"Bookmarks.Template") == std::wstring(L"Memo"));
    test::PressButton(page, IDC_BOOKMARKS_LOAD);
    CHECK_FALSE(templates.HasItems());
}

TEST_CASE("an endless chain of parents is flattened, and loses no entry")
{
    constexpr int kLength = 5000;
    std::vector<std::pair<std::wstring, int>> chain;
    // Each entry hangs on the one before it, and the first gets -1, so the chain would be 5000
    // levels deep.
    for (int index = 0; index < kLength; ++index)
        chain.emplace_back(L"Link", index - 1);
    const CParamTree tree(kProfileTable);
    const ParamRef stored = test::AddTemplate(tree, L"Deep", chain);

    BookmarkTemplate loaded;
    REQUIRE(BookmarkTemplate_Load(loaded, stored));
    // Saved over the template it came from, so the count below shows that no entry was lost or
    // doubled.
    BookmarkTemplate_Save(loaded, stored);
    CHECK(stored.GetItemCount() == kLength);
    // Past the limit an entry no longer goes deeper: the last one hangs on entry kDeepestBookmark
    // - 1 instead of on the entry before it.
    CHECK(stored.GetItem(kLength - 1).GetInt(L"Parent") == int{kDeepestBookmark} - 1);
}
