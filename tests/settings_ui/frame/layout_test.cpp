// Walks every page and every dialog template of the library, and leaves a screenshot of each page.
#include "tests/support/sheet/sheet.h"

namespace
{

BOOL CALLBACK CollectId(HMODULE, const wchar_t*, wchar_t* name, LONG_PTR ids)
{
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<int>*>(ids)->push_back(LOWORD(name));
    return TRUE;
}

// Nothing of the page lies on the right or the lower line of the border around it.
void CheckBorder(const test::Sheet& sheet)
{
    const test::Canvas canvas = test::Canvas::OfWindow(sheet.Frame().CaptionBar());
    const RECT bounds = canvas.Bounds();
    const COLORREF ink = canvas.At(bounds.right - 1, 0);
    int gaps = 0;
    for (int x = 1; x < bounds.right; ++x)
        gaps += canvas.At(x, bounds.bottom - 1) != ink;
    for (int y = 0; y < bounds.bottom; ++y)
        gaps += canvas.At(bounds.right - 1, y) != ink;
    CHECK(gaps == 0);
}

void CheckListedPages(const test::Sheet& sheet, const std::string& look)
{
    for (int index = 0; const CPagesList::Item* item = sheet.Frame().List().GetItem(index); ++index)
    {
        if (item->IsSeparator())
            continue;
        INFO(test::Describe(item->text));
        const CWindow page = sheet.Show(static_cast<PagePosition>(item->position));
        test::CheckLayoutAndTabOrder(page);
        CheckBorder(sheet);
        test::SaveScreenshot(sheet.Window(),
                             "page_" + std::to_string(kPageTable[item->position].dialogId) + "_" + look);
    }
    CHECK_FALSE(sheet.IsModified());
}

} // namespace

TEST_CASE("every page is laid out well, and opening it changes nothing")
{
    test::ForEachLook([](const std::string& look) {
        const test::CleanRegistry registry;
        for (const uint32_t advancedMode : {0, 1})
        {
            test::SheetOptions options;
            options.devmode.privatePart.advancedMode = advancedMode;
            const test::Sheet sheet(options);
            CheckListedPages(sheet, look);
            test::CheckLayoutAndTabOrder(sheet.ShowAbout());
            test::SaveScreenshot(sheet.Window(), "about_" + look);
        }
    });
}

TEST_CASE("every dialog template is laid out well")
{
    std::vector<int> ids;
    EnumResourceNamesW(ThisModule(), RT_DIALOG, CollectId, reinterpret_cast<LONG_PTR>(&ids));
    REQUIRE_FALSE(ids.empty());

    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    const test::HostDialog host;
    for (const int id : ids)
    {
        // One with a control of the library's own classes can be made only by its code, and is checked by its tests.
        const CWindow dialog = CreateDialogW(ThisModule(), MAKEINTRESOURCEW(id), host, AcceptInitDialogProc);
        if (!dialog)
            continue;
        INFO("dialog ", id);
        dialog.Enable();
        dialog.Show();
        if (dialog.Style() & WS_CHILD)
            test::CheckDialogLayout(dialog);
        else
            test::CheckLayoutAndTabOrder(dialog);
        dialog.Destroy();
    }
}
