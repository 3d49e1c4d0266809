// Opening the settings sheet, and sheets that Windows alone provides.
#include "bench/worker.h"
#include "stand_ins/host/driver_library.h"

#include <ole2.h>

namespace
{

using Sheet = UniqueResource<HWND, DestroyWindow>;

// Times how long a property sheet takes to appear: the driver library's settings pages, an empty
// page, or a page of standard controls. All go through ShowAndPaint, which returns only after
// painting has been forced, so the time covers the drawing. For the last kind, a settings sheet is
// opened untimed, ListControls records its controls, and CreateControls makes them again on a
// plain page. The sheets are destroyed after the clock has stopped.
Sheet ShowAndPaint(HPROPSHEETPAGE* pages, UINT count)
{
    PROPSHEETHEADERW header = {.dwSize = sizeof header, .dwFlags = PSH_MODELESS};
    header.pszCaption = L"Benchmark";
    header.nPages = count;
    header.phpage = pages;
    Sheet sheet(reinterpret_cast<HWND>(PropertySheetW(&header)));
    Require(IsWindowVisible(PropSheet_GetCurrentPageHwnd(sheet.Get())), "no page is shown");
    // Handles what is already queued and does not wait for more. The redraw then paints the
    // remaining invalid parts at once, and GdiFlush pushes out batched drawing calls.
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
    RedrawWindow(sheet.Get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    return sheet;
}

// A control that Windows provides, with its place on the page.
struct Control
{
    // Class and text are copies, so a record stays usable after its window is gone. A text of more
    // than 255 characters is cut.
    wchar_t className[64];
    wchar_t text[256];
    DWORD style;
    DWORD extendedStyle;
    RECT place;
};

// Walks the children of parent and goes down into nested dialogs, which are not recorded
// themselves. The page stays the same throughout, so all places are relative to it.
void ListControls(HWND parent, HWND page, std::vector<Control>& controls)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        Control control{.style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE)),
                        .extendedStyle = static_cast<DWORD>(GetWindowLongW(child, GWL_EXSTYLE))};
        // A control in a hidden dialog still has its own WS_VISIBLE bit. Made again directly on
        // the page it would show, so the bit is cleared.
        if (!IsWindowVisible(child))
            control.style &= ~WS_VISIBLE;
        GetClassNameW(child, control.className, std::size(control.className));
        GetWindowTextW(child, control.text, std::size(control.text));
        GetWindowRect(child, &control.place);
        // The two points are the corners of the rectangle. With the page at (100, 200) on the
        // screen, a control at (130, 250) gets the place (30, 50).
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&control.place), 2);
        // "#32770" is the window class of dialogs. For the rest, the class is looked up from this
        // program's module, which finds system classes but not those that another module
        // registered for itself.
        if (WNDCLASSW unused; std::wstring_view(control.className) == L"#32770")
            ListControls(child, page, controls);
        else if (GetClassInfoW(GetModuleHandleW(nullptr), control.className, &unused))
            controls.push_back(control);
    }
}

class SettingsSheet
{
public:
    SettingsSheet()
    {
        Require(SUCCEEDED(OleInitialize(nullptr)), "OLE could not be started");
        Driver().GetDefDM(nullptr, kDefaultDeviceName, &m_devmode.publicPart);
    }

    // Replaces the settings before showing their pages. Controls needs an open sheet and so must
    // come after this.
    void Open()
    {
        m_settings.reset(Driver().InitUi(0, 0, nullptr, &m_devmode.publicPart));
        Require(m_settings != nullptr, "the library made no settings pages");
        m_sheet = ShowAndPaint(m_settings->pages, m_settings->pageCount);
    }

    std::vector<Control> Controls() const
    {
        std::vector<Control> controls;
        const HWND page = PropSheet_GetCurrentPageHwnd(m_sheet.Get());
        ListControls(page, page, controls);
        return controls;
    }

private:
    static const DriverLibrary& Driver()
    {
        // Made on first use, which is the initializer of m_settings, so OpenSettings does not
        // count it in its time.
        static const DriverLibrary driver;
        return driver;
    }

    DrvDevmode m_devmode = {};
    std::unique_ptr<DrvUiInterface, decltype(&DRVUI_Free)> m_settings{nullptr, Driver().FreeUi};
    // Declared after m_settings and so destroyed before it: the windows are gone before the pages'
    // data is freed.
    Sheet m_sheet;
};

INT_PTR CALLBACK CreateControls(HWND page, UINT message, WPARAM, LPARAM description)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // For a property page, the message's parameter points to the page's description, whose own
    // lParam carries the address of the list.
    const LPARAM controls = reinterpret_cast<const PROPSHEETPAGEW*>(description)->lParam;
    for (const auto& [className, text, style, extendedStyle, place] :
         *reinterpret_cast<std::vector<Control>*>(controls))
    {
        CreateWindowExW(extendedStyle, className, text, style, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, page, nullptr, nullptr, nullptr);
    }
    return TRUE;
}

// The size is in dialog units.
double OpenPlainSheet(const std::vector<Control>& controls, short width, short height)
{
    // A dialog template must be DWORD-aligned and be followed by its menu, class and title. Three
    // zero words mean no menu, the standard class and no title.
    struct alignas(DWORD)
    {
        DLGTEMPLATE dialog;
        WORD menuClassAndTitle[3];
    } const empty{{.style = WS_CHILD | WS_CAPTION, .cx = width, .cy = height}};
    PROPSHEETPAGEW description = {.dwSize = sizeof description, .dwFlags = PSP_DLGINDIRECT};
    description.pResource = &empty.dialog;
    description.pfnDlgProc = CreateControls;
    // Only the address is passed, so the caller's list must last until the page has been
    // initialized.
    description.lParam = reinterpret_cast<LPARAM>(&controls);

    Sheet sheet;
    return Measure([&] {
        HPROPSHEETPAGE page = CreatePropertySheetPageW(&description);
        sheet = ShowAndPaint(&page, 1);
    });
}

double OpenSettings(const Request&)
{
    SettingsSheet settings;
    return Measure([&] { settings.Open(); });
}

double OpenEmptySheet(const Request&)
{
    return OpenPlainSheet({}, PROP_LG_CXDLG, PROP_LG_CYDLG);
}

// The standard controls of our first page, with empty lists and none of our code.
double OpenSheetOfControls(const Request&)
{
    constexpr short kWideEnough = 400;
    // Static, so the settings sheet is opened for this only at the first request, and it is closed
    // again before the timing starts.
    static const std::vector<Control> controls = [] {
        SettingsSheet settings;
        settings.Open();
        return settings.Controls();
    }();
    Require(!controls.empty(), "the page has no controls");
    return OpenPlainSheet(controls, kWideEnough, PROP_LG_CYDLG);
}

const Works kWorks{
    {"settings-sheet", OpenSettings},
    {"empty-sheet", OpenEmptySheet},
    {"sheet-of-controls", OpenSheetOfControls},
};

} // namespace
