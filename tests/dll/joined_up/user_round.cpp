// A user's round through the product, by its exports alone: the settings sheet as the printer-interface module shows
// it, one change on each of the twenty pages, OK, and a job printed with the DEVMODE that came back. The job is left at
// %JOB_FILE%; joined_up_test.py installs a profile before and reads the job after.
#include "resources/bookmarks/ids.h"
#include "resources/compression/ids.h"
#include "resources/document_info/ids.h"
#include "resources/email/ids.h"
#include "resources/file_append/ids.h"
#include "resources/fonts/ids.h"
#include "resources/frame/ids.h"
#include "resources/general/ids.h"
#include "resources/graphics/ids.h"
#include "resources/headers_footers/ids.h"
#include "resources/languages/ids.h"
#include "resources/links/ids.h"
#include "resources/optimization/ids.h"
#include "resources/overlays/ids.h"
#include "resources/paper/ids.h"
#include "resources/profiles/ids.h"
#include "resources/save/ids.h"
#include "resources/security/ids.h"
#include "resources/watermarks/ids.h"
#include "stand_ins/host/installed_receiver.h"
#include "stand_ins/host/sample_job.h"
#include "stand_ins/host/settings_object.h"
#include "tests/support/windows/dialogs.h"
#include "tests/support/windows/input.h"

namespace
{

constexpr wchar_t kCurrentProfile[] = L"Current";

// What joined_up_test.py looks for in the job.
constexpr wchar_t kFormName[] = L"Joined form";
constexpr wchar_t kProfileComment[] = L"Changed on the Profiles page";
constexpr wchar_t kOwnerPassword[] = L"owner";

CWindow EnabledItem(CWindow page, int id)
{
    const CWindow control = page.Item(id);
    REQUIRE_MESSAGE(control.IsEnabled(), "control ", id, " is missing or disabled");
    return control;
}

void Click(CWindow control)
{
    test::Click(control);
}

void ChooseNextEntry(CWindow comboBox)
{
    comboBox.Focus();
    test::PressKey(VK_DOWN);
}

void TypeInto(CWindow edit, std::wstring_view text)
{
    test::Click(edit);
    edit.Send(EM_SETSEL, 0, -1);
    test::TypeText(text);
}

// Encryption wants a password before the sheet can be left.
void EnableSecurity(CWindow enabled)
{
    test::Click(enabled);
    const CWindow page = enabled.Parent();
    test::Click(EnabledItem(page, IDC_SECURITY_HAS_OWNER_PASSWORD));
    TypeInto(EnabledItem(page, IDC_SECURITY_OWNER_PASSWORD), kOwnerPassword);
}

void DoubleClickCurrentProfile(CWindow listView)
{
    const int rows = static_cast<int>(listView.Send(LVM_GETITEMCOUNT));
    for (int row = 0; row < rows; ++row)
    {
        wchar_t name[MAX_PATH] = {};
        LVITEMW item = {.pszText = name, .cchTextMax = MAX_PATH};
        listView.Send(LVM_GETITEMTEXTW, row, &item);
        if (std::wstring_view(name) != kCurrentProfile)
            continue;
        RECT cell = {.left = LVIR_LABEL};
        REQUIRE(listView.Send(LVM_GETITEMRECT, row, &cell));
        return test::DoubleClick(listView, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    }
    FAIL("the current profile is not listed");
}

struct PageStep
{
    const char* page;
    int control;
    void (*change)(CWindow control) = Click;
};

// In the order of the list. The simple mode shows three pages, and the advanced mode the other seventeen after them.
constexpr PageStep kSimpleSteps[] = {
    {"Paper", IDC_PAPER_MIRROR_X},
    {"Custom Forms", IDC_FORMS_ADD},
    {"simple General", IDC_SIMPLE_EMBED_ALL},
};
constexpr PageStep kAdvancedSteps[] = {
    {"General", IDC_GENERAL_HIDE_TOOLBARS},
    {"Compression", IDC_COMPRESSION_ASCII},
    {"Graphics", IDC_GRAPHICS_COLOR_CONVERT, ChooseNextEntry},
    {"Fonts", IDC_FONTS_TO_UNICODE},
    {"Watermarks", IDC_WATERMARKS_ENABLED},
    {"Overlays", IDC_OVERLAYS_ENABLED},
    {"Security", IDC_SECURITY_ENABLED, EnableSecurity},
    {"Links", IDC_LINKS_ENABLED},
    {"Bookmarks", IDC_BOOKMARKS_ENABLED},
    {"Default file append", IDC_APPEND_ENABLED},
    {"Headers/Footers", IDC_HEADERS_ENABLED},
    {"Document Info", IDC_DOCINFO_ENABLED},
    {"Save", IDC_SAVE_STRIP_PATH},
    {"e-Mail", IDC_EMAIL_ENABLED},
    {"Profiles", IDC_PROFILES_LIST, DoubleClickCurrentProfile},
    {"Optimization", IDC_OPTIMIZATION_GRAY_AS_RGB},
    {"Languages", IDC_LANGUAGES_FOLLOW_LOCALE},
};

// Makes each step's change on the page that is shown, and goes down the list to the next.
void ChangePages(CWindow frame, std::span<const PageStep> steps)
{
    const CWindow list = frame.Item(IDC_FRAME_LIST);
    for (const PageStep& step : steps)
    {
        INFO("the page ", std::string(step.page));
        const CWindow page = ShownPageOf(frame);
        REQUIRE(page);
        step.change(EnabledItem(page, step.control));
        test::PumpMessages();
        if (&step == &steps.back())
            break;
        list.Focus();
        test::PressKey(VK_DOWN);
        REQUIRE(test::PumpUntil([&] { return ShownPageOf(frame) != page; }));
    }
}

// Walks the list from the first page to the last, making each page's change on the way.
DrvDevmode ChangeEveryPage(const DriverLibrary& driver)
{
    DrvDevmode devmode = {};
    driver.GetDefDM(nullptr, kDefaultDeviceName, &devmode.publicPart);
    devmode.privatePart.advancedMode = 0;
    const SettingsObject object(driver, devmode);
    const UniqueResource<HWND, DestroyWindow> sheet(reinterpret_cast<HWND>(object.ShowSheet(PSH_MODELESS)));
    REQUIRE(sheet);
    test::BringToFront(sheet.Get());

    const test::ModalDialogs dialogs{
        [](CWindow dialog) {
            TypeInto(EnabledItem(dialog, IDC_FORM_NAME), kFormName);
            test::PressButton(dialog, IDOK);
        },
        [](CWindow dialog) {
            TypeInto(EnabledItem(dialog, IDC_ADD_PROFILE_COMMENT), kProfileComment);
            test::PressButton(dialog, IDOK);
        },
    };
    const CWindow frame = PropSheet_GetCurrentPageHwnd(sheet.Get());
    ChangePages(frame, kSimpleSteps);
    test::Click(EnabledItem(ShownPageOf(frame), IDC_GENERAL_ADVANCED));
    ChangePages(frame, kAdvancedSteps);

    test::Click(CWindow(sheet.Get()).Item(IDOK));
    REQUIRE(test::PumpUntil([&] { return object.Applied().has_value(); }));
    return *object.Applied();
}

std::wstring JobFile()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"JOB_FILE", path, MAX_PATH);
    REQUIRE_MESSAGE((length > 0 && length < MAX_PATH), "JOB_FILE names no file");
    return path;
}

} // namespace

TEST_CASE("a user changes a setting on every page, presses OK and prints")
{
    const std::wstring job = JobFile();
    const DriverLibrary driver;
    const DrvDevmode settings = ChangeEveryPage(driver);

    DeleteFileW(job.c_str());
    const InstalledReceiver receiver(L"--keep \"" + job + L'"');
    PrintSampleJob(driver, &settings);
    CHECK(GetFileAttributesW(job.c_str()) != INVALID_FILE_ATTRIBUTES);
}
