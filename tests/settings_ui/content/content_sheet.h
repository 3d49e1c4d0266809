// The settings dialog in advanced mode, whose tree a test fills before it shows a page.
#pragma once

#include "settings_ui/page/settings_page.h"
#include "tests/support/sheet/sheet.h"

namespace test
{

inline DrvDevmode AdvancedDevmode()
{
    DrvDevmode devmode = kDevmodeTemplate;
    devmode.privatePart.advancedMode = 1;
    return devmode;
}

// As after a profile was applied.
inline void ReloadPages(const Sheet& sheet)
{
    const DrvDevmode devmode = sheet.Devmode();
    sheet.Frame().ApplyProfile(devmode.publicPart, devmode.privatePart);
}

// Each entry is a title and the index of its parent.
inline ParamRef AddTemplate(ParamRef tree, const wchar_t* name,
                            const std::vector<std::pair<std::wstring, int>>& entries)
{
    const ParamRef stored = tree.Find(L"BookmarkTemplates").AddItem();
    stored.SetString(L"Name", name);
    for (const auto& [title, parent] : entries)
    {
        const ParamRef entry = stored.AddItem();
        entry.SetString(L"Title", title);
        entry.SetInt(L"Parent", parent);
    }
    return stored;
}

struct ContentSheet : private CleanRegistry, Sheet
{
    ContentSheet() : Sheet({AdvancedDevmode()}) {}

    // Into the tree only, which is much faster than Apply.
    void SavePage() const { REQUIRE(Frame().CurrentPage()->Save()); }

    bool TakeModified() const
    {
        const bool modified = IsModified();
        Window().Send(PSM_UNCHANGED, Frame().Handle());
        return modified;
    }
};

} // namespace test
