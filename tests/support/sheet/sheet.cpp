/*
 * Opens the driver's settings pages in a modeless property sheet and drives them from the test's
 * own thread. The constructor gets the pages from DRVUI_Init, registers OwnerCallback and creates
 * the window; the other methods select pages or press buttons, then pump messages until the dialog
 * has caught up. Whether an OK or Apply succeeded is learned only through the callback's counter.
 * StoredProfile and InstalledLanguage deal with the registry and files around the sheet.
 */
#include "tests/support/sheet/sheet.h"

namespace test
{
namespace
{

constexpr int kApplyButton = 0x3021;

void WriteUserValue(const wchar_t* name, const std::wstring& text)
{
    WriteRegString(CreateDriverRegKey(KEY_ALL_ACCESS, DriverHive::User), name, text.c_str());
}

} // namespace

StoredProfile::StoredProfile(std::wstring profileName) : CParamTree(kProfileTable), name(std::move(profileName))
{
    LoadProfile(*this, nullptr, name);
}

void StoredProfile::Save() const
{
    REQUIRE(SaveProfile(*this, nullptr, name));
}

InstalledLanguage::InstalledLanguage(std::initializer_list<std::pair<std::wstring, std::wstring>> texts)
{
    // The text is written as raw UTF-16 with a byte order mark in front. Its langid is kId in
    // hexadecimal without the prefix, and a pair such as Paper and Papier becomes the line "Paper"
    // = "Papier".
    std::wstring contents = L"\uFEFF$langid=407\n$langname=Deutsch\n$productID=PDFQL40\n";
    for (const auto& [english, translation] : texts)
        contents += L'"' + english + L"\" = \"" + translation + L"\"\n";
    WriteWholeFile(m_folder / L"test.qll",
                   {reinterpret_cast<const uint8_t*>(contents.data()), contents.size() * sizeof(wchar_t)});
    WriteUserValue(kLanguageFolderValue, m_folder.Path());
}

Sheet::Sheet(const SheetOptions& options)
    : m_object(static_cast<CDrvUiObject*>(DRVUI_Init(0, 0, options.printer, &options.devmode.publicPart)))
{
    REQUIRE(m_object);
    // Set before PropertySheetW, so that the mask and the callback are in place when the window is
    // created. The callback keeps this object's address, which is why a Sheet cannot be copied.
    m_object->pageMask = options.pageMask;
    m_object->owner = {this, OwnerCallback};

    // With PSH_MODELESS the call returns the window at once instead of running a message loop, so
    // the methods here have to pump.
    PROPSHEETHEADERW header = {.dwSize = sizeof header, .dwFlags = PSH_MODELESS | PSH_NOCONTEXTHELP};
    header.pszCaption = L"PDF-Quillet";
    header.nPages = m_object->pageCount;
    header.phpage = m_object->pages;
    m_window = reinterpret_cast<HWND>(PropertySheetW(&header));
    REQUIRE(m_window.Exists());
    BringToFront(m_window);
}

Sheet::~Sheet()
{
    // The window goes first, while the object that its pages belong to still exists.
    m_window.Destroy();
    DRVUI_Free(m_object);
}

std::wstring Sheet::ListedPages() const
{
    std::wstring names;
    for (int index = 0; const CPagesList::Item* item = Frame().List().GetItem(index); ++index)
        names += (index == 0 ? L"" : L";") + std::wstring(item->IsSeparator() ? L"|" : item->text);
    return names;
}

CWindow Sheet::Show(PagePosition page) const
{
    // The frame is the first tab of the property sheet; after ShowAbout it is hidden and has to be
    // selected again.
    if (!Frame().IsVisible())
        m_window.Send(PSM_SETCURSEL, 0);
    CPagesList& list = Frame().List();
    list.Focus();
    for (int index = 0; index < list.Count(); ++index)
    {
        if (list.GetItem(index)->position == page)
            list.Select(index);
    }
    PumpMessages();
    const CSettingsPage* shown = Frame().CurrentPage();
    // Compares table entries by address, which catches a page that is not in the list as well as a
    // selection that did not take effect.
    REQUIRE_MESSAGE((shown && &shown->Info() == &kPageTable[page]), Describe(kPageTable[page].listName),
                    " is not listed");
    return shown->Handle();
}

CWindow Sheet::ShowAbout() const
{
    m_window.Send(PSM_SETCURSEL, 1);
    PumpMessages();
    return reinterpret_cast<HWND>(m_window.Send(PSM_GETCURRENTPAGEHWND));
}

void Sheet::LeaveAndReturn() const
{
    // Info refers to an entry of kPageTable, so the distance from its start is the position: the
    // third entry gives 2.
    const auto page = static_cast<PagePosition>(&Frame().CurrentPage()->Info() - kPageTable.data());
    // The detour has to be a different page, or nothing would be left; from Custom Forms it goes
    // to Paper.
    const PagePosition inBothModes = page == kCustomFormsPage ? kPaperPage : kCustomFormsPage;
    Show(inBothModes);
    Show(page);
}

void Sheet::ApplyProfile(const ProfileRecord& profile) const
{
    DrvDevmode devmode = {};
    ProfileToDevMode(profile, devmode.publicPart, devmode.privatePart, Settings(), nullptr);
    Frame().ApplyProfile(devmode.publicPart, devmode.privatePart);
    PumpMessages();
}

void Sheet::ChangeLanguage(uint32_t choice) const
{
    WriteRegDword(CreateDriverRegKey(KEY_ALL_ACCESS, DriverHive::User), kLanguageValue, choice);
    REQUIRE(PumpUntil([&] { return Frame().Language().AppliedChoice() == choice; }));
}

bool Sheet::IsModified() const
{
    return m_window.Item(kApplyButton).IsEnabled();
}

bool Sheet::PressApply() const
{
    return PressButton(kApplyButton);
}

bool Sheet::PressButton(int id) const
{
    const int before = m_resultsReported;
    test::PressButton(m_window, id);
    // A page that refuses leaves the counter as it was, so the answer is false.
    return m_resultsReported > before;
}

LONG_PTR CALLBACK Sheet::OwnerCallback(HANDLE owner, UINT function, LPARAM page, LPARAM result)
{
    Sheet& sheet = *static_cast<Sheet*>(owner);
    // Adds 0 or 1. Only the first page's report counts, so an Apply that is reported for several
    // pages adds one.
    sheet.m_resultsReported +=
        function == 9 && page == reinterpret_cast<LPARAM>(sheet.m_object->pages[0]) && result == 1;
    return TRUE;
}

} // namespace test
