// Opening pages and pressing OK must not change what the user did not touch.
#include "tests/support/sheet/sheet.h"

namespace
{

// The groups of the tree that these pages edit, and the values of the root that the frame keeps.
constexpr std::wstring_view kOwnGroups[] = {L"/Name",        L"/Comment", L"/DevMode", L"/Paper",
                                            L"/CustomForms", L"/General", L"/Simple",  L"/DocInfo",
                                            L"/Save",        L"/EMail",   L"/SMPTList"};

constexpr PagePosition kOwnPages[] = {kPaperPage,         kCustomFormsPage,  kGeneralPage,
                                      kSimpleGeneralPage, kDocumentInfoPage, kSavePage,
                                      kEmailPage,         kProfilesPage,     kLanguagesPage};

void AddDifferences(ParamRef a, ParamRef b, const std::wstring& path, std::wstring& found)
{
    const std::wstring here = path + L"/" + a.Node()->Name();
    if (!IsSameValue(a.Node()->Value(), b.Node()->Value()) || a.GetChildCount() != b.GetChildCount() ||
        a.GetItemCount() != b.GetItemCount())
    {
        const bool isOwn = std::ranges::any_of(kOwnGroups, [&](std::wstring_view group) {
            return here.starts_with(group) && (here.size() == group.size() || here[group.size()] == L'/');
        });
        found += isOwn ? here + L";" : L"";
        return;
    }
    for (uint32_t i = 0; i < a.GetChildCount(); ++i)
        AddDifferences(a.GetChild(i), b.GetChild(i), here, found);
    for (uint32_t i = 0; i < a.GetItemCount(); ++i)
        AddDifferences(a.GetItem(i), b.GetItem(i), here, found);
}

// "/Paper/GutterSize;" for each value that differs below the root, in the groups of these pages.
std::string Differences(const CParamTree& a, const CParamTree& b)
{
    std::wstring found;
    for (uint32_t i = 0; i < a.GetChildCount(); ++i)
        AddDifferences(a.GetChild(i), b.GetChild(i), L"", found);
    return {found.begin(), found.end()}; // the names are ASCII
}

// Those of the pages that the mode lists.
void ShowPages(const test::Sheet& sheet, std::span<const PagePosition> pages)
{
    for (int index = 0; const CPagesList::Item* item = sheet.Frame().List().GetItem(index); ++index)
    {
        if (!item->IsSeparator() && std::ranges::count(pages, item->position) != 0)
            sheet.Show(static_cast<PagePosition>(item->position));
    }
    sheet.ShowAbout();
}

// What such pages make of a profile with every key changed: numbers out of range, a tick that is neither 0 nor 1, and a
// server that is not in the list.
constexpr char kMendedKeys[] = "/Paper/GutterSize;/Paper/SheetsInBook;/General/OpenToPage;/General/MagnificationLevel;"
                               "/General/PageDuration;/General/TransDuration;/EMail/Server;/EMail/ZIP;"
                               "/Save/AutoNumber/NumDigits;/Save/AutoNumber/Start;";

std::vector<PagePosition> AllPages()
{
    std::vector<PagePosition> pages;
    for (uint32_t position = 0; position < kSettingsPageCount; ++position)
        pages.push_back(static_cast<PagePosition>(position));
    return pages;
}

} // namespace

TEST_CASE("opening the pages and pressing OK keeps the profile and the DEVMODE")
{
    for (const uint32_t advancedMode : {1, 0})
    {
        const test::CleanRegistry registry;
        test::SheetOptions options;
        options.devmode.privatePart.advancedMode = advancedMode;
        const test::Sheet sheet(options);
        const test::StoredProfile before;
        DrvDevmode devmode = sheet.Devmode();
        ShowPages(sheet, kOwnPages);
        REQUIRE(sheet.PressOk());

        CHECK(Differences(before, test::StoredProfile()) == "");
        // The Paper page says what it has filled in.
        devmode.publicPart.dmFields =
            DM_FORMNAME | DM_PAPERSIZE | DM_ORIENTATION | DM_SCALE | DM_PRINTQUALITY | DM_COLOR;
        CHECK(std::memcmp(&devmode, &sheet.Devmode(), sizeof devmode) == 0);
    }
}

TEST_CASE("a profile with every key changed survives every page, and only its nonsense is mended")
{
    const test::CleanRegistry registry;
    test::StoredProfile changed;
    test::ChangeEveryKey(changed);
    changed.SetString(L"Name", kCurrentProfileName);
    changed.Save();
    const test::StoredProfile before;

    const test::Sheet sheet;
    ShowPages(sheet, AllPages());
    REQUIRE(sheet.PressOk());
    CHECK(Differences(before, test::StoredProfile()) == kMendedKeys);
}

TEST_CASE("a profile applied to the open pages is what OK stores, in any language")
{
    const test::CleanRegistry registry;
    const test::InstalledLanguage language{{L"Auto", L"Selbst"}, {L"None", L"Keine"}, {L"mm", L"Millimeter"}};
    const test::Sheet sheet;
    ShowPages(sheet, AllPages());
    ProfileRecord profile(kCurrentProfileName);
    test::ChangeEveryKey(profile.settings);
    profile.PutNameIntoSettings();
    sheet.ApplyProfile(profile);
    sheet.ChangeLanguage(test::InstalledLanguage::kId);
    REQUIRE(sheet.PressOk());
    CHECK(Differences(profile.settings, test::StoredProfile()) == kMendedKeys);
}
