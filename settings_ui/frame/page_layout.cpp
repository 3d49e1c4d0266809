/*
 * Builds the list of page positions and separators that the frame shows. ReadPagesLayout fetches
 * the mask and layout text from the registry, and ParsePagesLayout applies the entries from left
 * to right to a growing order, so later entries act on what earlier ones left. The default order
 * passes through the same mask check, while the simple order is fixed and ignores the mask.
 */
#include "settings_ui/frame/page_layout.h"

#include "driver/registry/driver_key.h"
#include "settings_ui/frame/page_table.h"
#include "ui/helpers/texts.h"

#include <tuple>

namespace
{

constexpr uint32_t kDefaultOrder[] = {
    kPaperPage,     kCustomFormsPage, kPageSeparator,      kGeneralPage,      kPageSeparator, kCompressionPage,
    kGraphicsPage,  kFontsPage,       kWatermarksPage,     kOverlaysPage,     kSecurityPage,  kLinksPage,
    kBookmarksPage, kFileAppendPage,  kHeadersFootersPage, kDocumentInfoPage, kSavePage,      kEmailPage,
    kPageSeparator, kProfilesPage,    kPageSeparator,      kOptimizationPage, kPageSeparator, kLanguagesPage,
};

constexpr uint32_t kSimpleOrder[] = {kPaperPage, kCustomFormsPage, kPageSeparator, kSimpleGeneralPage};

// Keeps a page from being listed twice, which lets HidePage stop after removing one match.
void ShowPage(PageOrder& order, uint32_t mask, uint32_t position)
{
    if (!(kPageTable[position].maskBit & mask) && order.Find(position) == PageOrder::kNotFound)
        std::ignore = order.Append(position);
}

void HidePage(PageOrder& order, uint32_t position)
{
    if (const int32_t index = order.Find(position); index != PageOrder::kNotFound)
        order.RemoveAt(index);
}

void ShowAllPages(PageOrder& order, uint32_t mask)
{
    for (const uint32_t entry : kDefaultOrder)
    {
        // Hidden pages must not leave two separators in a row: with mask 0x4 General is gone and
        // its second separator is skipped. Mask 0x3 still yields a leading separator.
        if (entry != kPageSeparator)
            ShowPage(order, mask, entry);
        else if (order.IsEmpty() || order.Last() != kPageSeparator)
            std::ignore = order.Append(entry);
    }
}

// "All;Fonts-" lists the default pages without Fonts; "Fonts;All" puts Fonts first and adds the
// others after it. Unknown and empty entries change nothing.
void ApplyEntry(PageOrder& order, uint32_t mask, std::wstring_view entry)
{
    const bool show = !entry.ends_with(L'-');
    if (!show || entry.ends_with(L'+'))
        entry = Trimmed(entry.substr(0, entry.size() - 1));

    const auto isNamed = [entry](std::wstring_view name) { return IsSameKeyName(entry, name); };
    // Two rows are named "General"; the search finds the first, so a layout text cannot name the
    // simple page.
    const auto page = std::ranges::find_if(kPageTable, isNamed, &SettingsPageInfo::listName);
    const auto position = static_cast<uint32_t>(page - kPageTable.begin());
    if (isNamed(L"Sep") && show)
        std::ignore = order.Append(kPageSeparator);
    else if (isNamed(L"All"))
        show ? ShowAllPages(order, mask) : order.Clear();
    else if (page != kPageTable.end())
        show ? ShowPage(order, mask, position) : HidePage(order, position);
}

bool HasValue(const CRegKeyEx& key, const wchar_t* name, DWORD wantedType)
{
    DWORD type = REG_NONE;
    return key && key.QueryType(name, type) == ERROR_SUCCESS && type == wantedType;
}

uint32_t ReadPageMask(const CRegKeyEx& machine)
{
    // The admin value wins outright, even when it is 0. Otherwise the Control subkey is read if it
    // opens, else the machine key itself.
    constexpr wchar_t kAdminMaskValue[] = L"PagesMaskAdmin";
    if (HasValue(machine, kAdminMaskValue, REG_DWORD))
        return ReadRegDword(machine, kAdminMaskValue, 0);

    CRegKeyEx control;
    if (machine)
        control.Open(machine.Get(), L"Control", KEY_READ);
    return ReadRegDword(control ? control : machine, L"PagesMask", 0);
}

} // namespace

PagesLayout ReadPagesLayout()
{
    constexpr wchar_t kLayoutValue[] = L"PagesLayout";
    const CRegKeyEx machine = OpenDriverRegKey(KEY_READ, DriverHive::Machine);
    const CRegKeyEx user = OpenDriverRegKey(KEY_READ, DriverHive::User);

    PagesLayout layout = {.mask = ReadPageMask(machine)};
    // The user's text goes before the machine's, but the mask is the machine's alone, so a user's
    // layout cannot bring back a masked page. With neither text, "All" stays.
    const CRegKeyEx& source = HasValue(user, kLayoutValue, REG_SZ) ? user : machine;
    if (HasValue(source, kLayoutValue, REG_SZ))
        ReadRegString(source, kLayoutValue, layout.text);
    return layout;
}

PageOrder ParsePagesLayout(uint32_t mask, std::wstring_view text)
{
    PageOrder order;
    for (const auto entry : std::views::split(text, L';'))
        ApplyEntry(order, mask, Trimmed({entry.begin(), entry.end()}));
    return order;
}

PageOrder DefaultPageOrder(uint32_t mask)
{
    PageOrder order;
    ShowAllPages(order, mask);
    return order;
}

PageOrder SimplePageOrder()
{
    PageOrder order;
    std::ignore = order.Assign(kSimpleOrder);
    return order;
}
