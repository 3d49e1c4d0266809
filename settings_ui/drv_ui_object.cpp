/*
 * Sets up and tears down what the settings pages share. LoadSettings comes first: it finds the
 * printer's full name, validates the DEVMODE and loads the profile named there. CreateUiPages then
 * makes the sheet and the About page and hands out their page handles.
 */
#include "settings_ui/drv_ui_object.h"

#include "driver/devmode/paper_size.h"
#include "driver/devmode/validation.h"
#include "driver/settings/profiles.h"
#include "driver/spooler.h"
#include "settings_ui/about/about_page.h"
#include "settings_ui/frame/settings_sheet.h"

CDrvUiObject::CDrvUiObject(uintptr_t first, uintptr_t second, HANDLE printerHandle)
    : DrvUiInterface{.secondArgument = second, .printer = printerHandle, .firstArgument = first}
{
}

// The pages use the tree, and the About page the language of the sheet.
CDrvUiObject::~CDrvUiObject()
{
    // Members are destroyed in reverse order of declaration, which would end m_settings before the
    // pages; the explicit resets turn that round.
    m_about.reset();
    m_sheet.reset();
}

bool CDrvUiObject::LoadSettings(const DEVMODEW* callersDevmode)
{
    m_printerName = GetFullPrinterName(printer, L"");
    StrCopyNW(shortPrinterName, PrinterName());
    ValidateDevmode(printer, L"", callersDevmode, devmode);
    m_settings.SetDescriptorTable(kProfileTable);
    return LoadCurrentProfile();
}

bool CDrvUiObject::LoadCurrentProfile()
{
    DrvPrivateDevmode& privatePart = devmode.privatePart;
    // True when the name lies in the DEVMODE's own buffer and is no substitute from elsewhere. It
    // must be noted before SetProfileName writes to that buffer.
    const bool wasNamed = privatePart.ProfileName().data() == privatePart.profileName;
    privatePart.SetProfileName(privatePart.ProfileName());

    ResetUserProfiles(PrinterName());
    const bool loaded = LoadProfile(m_settings, PrinterName(), privatePart.ProfileName());

    // A profile that only our lack of memory kept from loading must not be replaced by the defaults.
    if (!m_settings.IsComplete())
        return false;
    if (!loaded)
    {
        m_settings.ResetToDefault();
        m_settings.SetString(L"Name", kCurrentProfileName);
    }
    if (!loaded || !wasNamed)
        StoreProfile();
    return true;
}

bool CDrvUiObject::CreateUiPages()
{
    constexpr DWORD kAllControlClasses = 0xFFFF;
    const INITCOMMONCONTROLSEX classes = {sizeof classes, kAllControlClasses};
    InitCommonControlsEx(&classes);

    m_sheet = MakeOwned<CSettingsSheet>(*this);
    // The About page takes its language from the sheet, so the sheet is made first; a failure of
    // either leaves m_about null.
    m_about = m_sheet ? MakeOwned<CAboutPage>(m_sheet->Language()) : nullptr;
    if (!m_about)
        return false;
    m_sheet->Init();
    m_about->SetTitle();

    pageCount = kPageCount;
    pages[0] = m_sheet->CreatePage();
    pages[1] = pages[0] ? m_about->CreatePage() : nullptr;
    // A page that no property sheet has taken over must be destroyed by its creator.
    if (pages[0] && !pages[1])
        DestroyPropertySheetPage(pages[0]);
    std::ranges::copy(pages, resultPages);
    return pages[1] != nullptr;
}

bool CDrvUiObject::StoreProfile() const
{
    return SaveProfile(m_settings, PrinterName(), devmode.privatePart.ProfileName());
}

SIZE GetDevmodePaperSize(const CDrvUiObject& object)
{
    return GetPaperSizeForDevmode(object.Settings(), &object.devmode.publicPart, object.devmode.privatePart);
}
